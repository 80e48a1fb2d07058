#pragma once

#include <cstdint>

// A registration on the event bus. It removes itself when dropped or destroyed, so an owner that
// keeps its handles as members can never be called after it is gone.
class EvtListener {
public:
    EvtListener() = default;
    explicit EvtListener(std::uint64_t id)
        : m_id(id) {}
    EvtListener(EvtListener&& other) noexcept;
    EvtListener& operator=(EvtListener&& other) noexcept;
    EvtListener(const EvtListener&) = delete;
    EvtListener& operator=(const EvtListener&) = delete;
    ~EvtListener();

    // Stops the listener at once, also in the middle of a dispatch.
    void remove();
    bool isActive() const;
    std::uint64_t id() const { return m_id; }

private:
    std::uint64_t m_id = 0;
};
