#pragma once

#include "platform/Node.h"

#include <QStringList>

class QPropertyAnimation;
class TextField;

namespace Home {

// The chapter list: all 114 chapters as two text blocks (numbers and names) of one line per
// row, and a marker behind the selected row. Rows are found by arithmetic, not by objects.
class ChapterList : public Node {
    Q_OBJECT
public:
    static constexpr int itemHeight = 70;
    static constexpr int ROWS = 114;

    ChapterList();

    void init() override;
    void update() override { update(false); }
    void update(bool changeY);
    void activate() override;
    void deactivate() override;
    void moveMarker(int itm, bool movY = false);
    void setLbl();

    // The list's content: the two columns and the marker. It lives in the body's scroll area.
    Node* list() const { return m_list; }
    TextField* numbers() const { return m_num; }
    TextField* names() const { return m_nme; }
    // The small tag on the row of a chapter in which a juz begins ("Juz 2, 3"), or null.
    TextField* juzTag(int chapter) const;
    Node* marker() const { return m_bgSel; }
    int selectedItem() const { return m_selectedItem; }
    // The row under a vertical position in the list's own coordinates.
    static int rowAt(qreal y);
    // Whether the list takes presses.
    bool isListening() const { return m_listening; }
    // Chapter `row`'s name as the list shows it.
    QString rowName(int row) const;
    // Selects the chapter `delta` rows from the selected one, as a tap on its row does; false
    // when the list takes no presses.
    bool stepSelection(int delta);

private:
    void setLanguage();
    void setFnt();
    void doDown(QPointF pos);
    void doUp(QPointF pos);
    void findChapter(qreal y);
    void setMarker(int itm);
    void drawOnlyInBox();

    Node* m_list = nullptr;
    TextField* m_num = nullptr;
    TextField* m_nme = nullptr;
    Node* m_juzTags = nullptr;
    QString m_juzLanguage; // the language the tags are in
    void setJuzTags();
    Node* m_bgSel = nullptr;
    QPropertyAnimation* m_slide = nullptr;
    QStringList persianOrder;
    QStringList englishOrder;
    qint32 onDownY = 0;
    qreal m_downListY = 0;
    qint32 m_selectedItem = 1;
    bool m_down = false;
    bool m_listening = false;
};

} // namespace Home
