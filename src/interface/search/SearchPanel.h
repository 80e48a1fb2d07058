#pragma once

#include "interface/shared/ListSelection.h"
#include "interface/shared/Panel.h"

#include <QVector>

class PressAction;
class QKeyEvent;
class ScrollArea;
class Services;
class TextField;

// The search panel: which text to search (Arabic, Persian, English), the query as typed, the
// number of verses found, and the verses themselves with the match marked, in the text's own
// direction. Results follow every key typed; choosing one (a press, or the arrows and Enter)
// reports it through chosen(). Escape or OK closes the panel.
class SearchPanel : public Panel {
    Q_OBJECT
public:
    // Results shown at once; the count covers all.
    static constexpr int SHOWN = 30;

    SearchPanel(Node* stg, Services& services);

    QString query() const { return m_query; }
    QString language() const { return m_language; }
    void setLanguage(const QString& language);
    void setQuery(const QString& query);
    // Chooses result `row` (from 0): the panel closes and reports it.
    void choose(int row);
    int selectedRow() const { return m_selection.row(); }
    int rowCount() const { return int(m_rows.size()); }
    TextField* countField() const { return m_count; }
    TextField* queryField() const { return m_queryField; }
    TextField* rowField(int row) const;
    Node* rowNode(int row) const;

    bool takeKey(const QKeyEvent* event) override;

signals:
    // A result was chosen: the reading screen is to show chapter:verse in `language`.
    void chosen(const QString& language, int chapter, int verse);
    void resultsShown(int count);

private:
    struct Row {
        Node* node = nullptr;
        TextField* field = nullptr;
        int chapter = 0;
        int verse = 0;
    };
    struct Tab {
        QString language;
        Node* node = nullptr;
        TextField* field = nullptr;
    };
    void build();
    void refresh();
    void showTabs();
    bool persian() const;

    Services& m_services;
    QString m_query;
    QString m_language;
    TextField* m_queryField = nullptr;
    TextField* m_count = nullptr;
    ScrollArea* m_scroller = nullptr;
    Node* m_list = nullptr;
    QVector<Row> m_rows;
    QVector<Tab> m_tabs;
    ListSelection m_selection;
};
