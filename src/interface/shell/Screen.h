#pragma once

#include "platform/Node.h"

class Backdrop;
class Services;
class Shell;

// Base of the two screens. A screen is created by key, added to the shell once, and discarded
// when it is removed; it is never reused.
class Screen : public Node {
    Q_OBJECT
public:
    Screen(const QString& key, Services& services);

    Services& services() const { return m_services; }
    // The shell the screen is shown in; null until the shell adds it.
    Shell* app() const { return m_app; }
    void setApp(Shell* app) { m_app = app; }

    // The screen `item` is part of, or null when it is on none.
    static Screen* of(const QGraphicsItem* item);

    // The back key's action; false when the screen offers none.
    virtual bool backKey() { return false; }

    // The screen's fixed art at the bottom, when it paints it as one opaque picture; null
    // otherwise.
    virtual const Backdrop* backdrop() const { return nullptr; }

    // Called by the shell right after the screen became the current screen.
    virtual void entered() {}
    // Called by the shell when the screen leaves it: the screen ends its own work.
    virtual void leaving() { deactivate(); }

signals:
    // The entry has ended and the controls take presses.
    void live();

private:
    Services& m_services;
    Shell* m_app = nullptr;
};
