#pragma once

#include "platform/Node.h"

#include <QPointer>

#include <optional>

class QKeyEvent;
class Timeline;

// Base of the overlays that open over a screen (keypad, settings, news, about): the panel goes
// on top of its screen, plays its entry, comes alive when the entry has ended, and leaves the
// screen for good.
class Panel : public Node {
    Q_OBJECT
public:
    Panel(const QString& name, Node* stg);

    // The screen (or any part) the panel opens on.
    Node* stage() const { return m_stage; }
    bool isOpen() const { return m_open; }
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
    // Puts the panel on its stage at the origin, above all else there, or at `z` when given.
    // False, logged, when there is no stage or the panel is open already.
    bool place(std::optional<qreal> z = std::nullopt);
    // Plays `entry` (unstarted; null plays nothing) and then calls entryEnded().
    void playEntry(Timeline* entry);
    virtual void entryEnded() {}
    // Takes the panel off its stage, reports left() and deletes it later.
    void leave();

private:
    QPointer<Node> m_stage;
    QPointer<Timeline> m_entry;
    bool m_open = false;
};
