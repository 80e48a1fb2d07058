#include "ast/EvtDispatcher.h"

#include <algorithm>

EvtListener EvtDispatcher::listen(const QString& name, const QObject* owner,
                                  std::function<void()> fn) {
    return add(name, owner, std::move(fn), false);
}

EvtListener EvtDispatcher::once(const QString& name, const QObject* owner,
                                std::function<void()> fn) {
    return add(name, owner, std::move(fn), true);
}

EvtListener EvtDispatcher::add(const QString& name, const QObject* owner, std::function<void()> fn,
                               bool once) {
    Entry entry;
    entry.once = once;
    entry.id = m_nextId++;
    entry.name = name;
    entry.owner = owner;
    entry.owned = owner != nullptr;
    entry.fn = std::move(fn);
    m_entries.push_back(std::move(entry));
    return EvtListener(m_entries.back().id);
}

void EvtDispatcher::dispatch(const QString& name) {
    ++m_depth;
    // Indexes, not iterators: a listener may register others, which can move the storage.
    // While any dispatch runs, entries are only appended, never erased, so the first `n` are
    // exactly the listeners added before this event was sent; those its own listeners add lie
    // past them and are left to the events sent after their addition, nested sends included.
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (m_entries[i].name != name || !m_entries[i].live())
            continue;
        const std::function<void()> fn = m_entries[i].fn; // survives its own removal
        if (m_entries[i].once)
            m_entries[i].fn = nullptr;
        fn();
    }
    if (--m_depth == 0)
        tidy();
}

void EvtDispatcher::remove(std::uint64_t id) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [id](const Entry& entry) { return entry.id == id; });
    if (it == m_entries.end())
        return;
    if (m_depth > 0)
        it->fn = nullptr;
    else
        m_entries.erase(it);
}

bool EvtDispatcher::has(std::uint64_t id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [id](const Entry& entry) { return entry.id == id && entry.live(); });
}

int EvtDispatcher::count(const QString& name) const {
    return int(std::count_if(m_entries.begin(), m_entries.end(), [&name](const Entry& entry) {
        return entry.name == name && entry.live();
    }));
}

void EvtDispatcher::clear() {
    if (m_depth > 0) {
        for (Entry& entry : m_entries)
            entry.fn = nullptr;
        return;
    }
    m_entries.clear();
}

void EvtDispatcher::tidy() {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& entry) { return !entry.live(); }),
                    m_entries.end());
}
