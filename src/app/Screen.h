#pragma once

#include "platform/Node.h"

class Services;

// Base of the two screens. A screen is created by key, added to the shell once, and discarded
// when it is removed; it is never reused.
class Screen : public Node {
    Q_OBJECT
public:
    Screen(const QString& key, Services& services);

    Services& services() const { return m_services; }
    // The screen a part belongs to; null for a part in no screen.
    static Screen* of(const QGraphicsItem* part);

    // The back key's action; false when the screen offers none.
    virtual bool hardBck() { return false; }

    // Called by the shell right after the screen became the current screen.
    virtual void entered() {}
    // Called by the shell when the screen leaves it: the screen ends its own work.
    virtual void leaving() { deactivate(); }

private:
    Services& m_services;
};
