#pragma once

#include "interface/shared/EntryAnimations.h"
#include "interface/shared/Panel.h"

#include <QList>
#include <QPair>

class NewsFeed;
class PressAction;
class ScrollArea;
class TextField;

// The news panel: the current announcement in a scrolling field, its web addresses turned into
// links and its parenthesised passages coloured, and an OK key that closes it (left()).
class NewsPanel : public Panel {
    Q_OBJECT
public:
    NewsPanel(Node* stg, const NewsFeed& news);

    // The markup the field takes: every address made a link, www targets given a scheme.
    static QString linkify(const QString& text);
    // The passages (start, length) strictly between each "(" and the next ")" after it.
    static QList<QPair<int, int>> passages(const QString& shown);

private:
    void build();
    void opening() override;
    Timeline* entry() override;
    void entryEnded() override;
    void reScale();
    void setText();
    void setFont();
    // Pictures are never loaded; each shows as its alternative text.
    void pictureAltTexts();
    // Each linked address reads as one left-to-right unit in any text around it.
    void isolateAddresses();
    void decorate();

    const NewsFeed& m_news;
    ScrollArea* m_scroller = nullptr;
    Node* m_textBlock = nullptr;
    TextField* m_field = nullptr;
    Node* m_header = nullptr;
    EntryAnimations::NewsParts m_parts;
};
