#pragma once

#include "interface/shared/ListSelection.h"
#include "interface/shared/Panel.h"

#include <QVector>

class PressAction;
class QKeyEvent;
class ScrollArea;
class Services;
class TextField;

// The bookmarks panel: the kept pages newest first, each with its chapter name, verse range
// and juz, in a list that scrolls. Choosing one (a press, or the arrows and Enter) reports it
// through chosen(); Escape or OK closes the panel.
class BookmarksPanel : public Panel {
    Q_OBJECT
public:
    BookmarksPanel(Node* stg, Services& services);

    int rowCount() const { return int(m_rows.size()); }
    TextField* rowField(int row) const;
    Node* rowNode(int row) const;
    TextField* emptyField() const { return m_empty; }
    void choose(int row);

    bool takeKey(const QKeyEvent* event) override;

signals:
    void chosen(int chapter, int firstVerse);

private:
    struct Row {
        Node* node = nullptr;
        TextField* field = nullptr;
        int chapter = 0;
        int verse = 0;
    };
    void build();

    Services& m_services;
    ScrollArea* m_scroller = nullptr;
    Node* m_list = nullptr;
    TextField* m_empty = nullptr;
    QVector<Row> m_rows;
    ListSelection m_selection;
};
