#pragma once

#include "platform/Node.h"

class RoundKey;
class Screen;
class TextField;

// The reader's tools on a screen: on home the search key and the bookmarks key; on the
// reading screen the search key, the bookmark key for the page shown (filled while the page
// is kept) and the page's line of juz and hizb with the verse of prostration when the page
// holds one. The keys switch on and off with their screen.
class ToolKeys : public Node {
    Q_OBJECT
public:
    enum Where { Home, Reading };
    explicit ToolKeys(Where where);

    void activate() override;
    void deactivate() override;
    // Shows the bookmark state and the division line of the selection.
    void update() override;
    // The player takes the cartouche the division line stands in: the line gives way while the
    // player is open.
    void setPlayerOpen(bool open);

    RoundKey* searchKey() const { return m_search; }
    RoundKey* bookmarkKey() const { return m_bookmark; }
    RoundKey* bookmarksKey() const { return m_bookmarks; }
    TextField* divisionLine() const { return m_division; }

    // The search panel over `screen`; a chosen verse opens on the reading screen.
    static void openSearch(Screen* screen);
    static void openBookmarks(Screen* screen);
    // Shows chapter:verse on the reading screen, in the text `language` when given; `mark`
    // marks the verse on its page for a moment.
    static void showVerse(Screen* screen, const QString& language, int chapter, int verse,
                          bool mark);

private:
    void toggleBookmark();

    Where m_where;
    RoundKey* m_search = nullptr;
    RoundKey* m_bookmark = nullptr;
    RoundKey* m_bookmarks = nullptr;
    TextField* m_division = nullptr;
};
