/*
 * Ties a bus registration to one move-only handle; id 0 marks a handle with nothing to remove.
 */
#include "ast/EvtListener.h"

#include "ast/Evt.h"

#include <utility>

EvtListener::EvtListener(EvtListener&& other) noexcept
    : m_id(std::exchange(other.m_id, 0)) {}

EvtListener& EvtListener::operator=(EvtListener&& other) noexcept {
    if (this != &other) {
        // Overwriting the id first would strand the old listener on the bus.
        remove();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

EvtListener::~EvtListener() {
    remove();
}

void EvtListener::remove() {
    if (m_id)
        Evt::e.remove(std::exchange(m_id, 0));
}

bool EvtListener::isActive() const {
    return m_id && Evt::e.has(m_id);
}
