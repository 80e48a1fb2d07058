#pragma once

#include "platform/Node.h"

#include <QList>
#include <QPointer>

#include <optional>

class PressAction;
class QKeyEvent;
class ScrollArea;
class Timeline;

// Base of the overlays that open over a screen (keypad, settings, news, about, search,
// bookmarks, downloads): the panel goes on top of its screen, plays its entry, comes alive when
// the entry has ended, and leaves the screen for good.
class Panel : public Node {
    Q_OBJECT
public:
    Panel(const QString& name, Node* stg);

    // Places the panel on its screen and plays its entry; nothing when it has no screen or is
    // open already.
    void open();
    // The screen (or any part) the panel opens on.
    Node* stage() const { return m_stage; }
    bool isOpen() const { return m_open; }
    // From the end of the entry until the panel leaves: its keys take presses.
    bool isLive() const { return m_live; }
    // A key for the panel's own handling (typing, moving through a list) before the keys that
    // every panel shares; true when the panel took it.
    virtual bool takeKey(const QKeyEvent* event) {
        Q_UNUSED(event);
        return false;
    }

signals:
    // The entry has ended and the keys take presses.
    void entered();
    // The panel has left its screen; it is deleted on the next turn of the loop.
    void left();

protected:
    // Readies the panel's parts (language, figures) just before it is placed by open().
    virtual void opening() {}
    // The entry open() plays once the panel is placed, unstarted; null comes in at once.
    virtual Timeline* entry() { return nullptr; }
    // The height open() places the panel at among its stage's parts, instead of above them all.
    void setLayer(qreal z) { m_layer = z; }
    // Puts the panel on its stage at the origin, above all else there, or at `z` when given.
    // False, logged, when there is no stage or the panel is open already.
    bool place(std::optional<qreal> z = std::nullopt);
    // Plays `entry` (unstarted; null plays nothing), then calls entryEnded(), turns on the keys
    // and lists and reports entered().
    void playEntry(Timeline* entry);
    virtual void entryEnded() {}
    // A key that takes presses while the panel is live: turned on at the end of the entry (at
    // once when the panel is live already) and off when the panel leaves.
    void addPress(PressAction* press);
    // A list that scrolls while the panel is live.
    void addScroller(ScrollArea* scroller);
    // The OK key that closes the panel (leave()), and over all the panel's parts so far the
    // layer "btnMsk" that shows a pressed key, with its states "none" and "btnOk"; the panel
    // adds its other keys' states to pressLook(). The layer takes no presses.
    Node* addOkKey();
    Node* pressLook() const { return m_pressLook; }
    // Turns the keys and lists off, takes the panel off its stage, reports left() and deletes
    // it later.
    void leave();

private:
    void comeAlive();
    // Turns the keys and lists on or off.
    void setLive(bool live);

    QPointer<Node> m_stage;
    QPointer<Timeline> m_entry;
    QList<QPointer<PressAction>> m_presses;
    QList<QPointer<ScrollArea>> m_scrollers;
    Node* m_pressLook = nullptr;
    std::optional<qreal> m_layer;
    bool m_open = false;
    bool m_live = false;
};
