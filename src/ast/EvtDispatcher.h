#pragma once

#include "ast/EvtListener.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Named events with synchronous dispatch. A listener receives every event sent after it was
// added, also one sent from inside the dispatch during which it was added (a nested send), but
// not the event being dispatched when it was added. A removed listener is never called again.
// The list itself is tidied once the outermost dispatch has returned, so listeners may add and
// remove others (and themselves) while they run.
class EvtDispatcher {
public:
    // `owner` guards the call: once it is destroyed the listener is skipped and dropped. Without
    // an owner the handle alone decides how long the listener lives.
    [[nodiscard]] EvtListener listen(const QString& name, const QObject* owner,
                                     std::function<void()> fn);
    // Removed just before its first call: the usual way to wait for one event.
    [[nodiscard]] EvtListener once(const QString& name, const QObject* owner,
                                   std::function<void()> fn);

    void dispatch(const QString& name);
    void remove(std::uint64_t id);
    bool has(std::uint64_t id) const;
    // Listeners currently registered for `name`, those of destroyed owners left out.
    int count(const QString& name) const;
    // Forgets every listener; handles still held become inert.
    void clear();

private:
    struct Entry {
        std::uint64_t id = 0;
        QString name;
        QPointer<const QObject> owner;
        bool owned = false;
        bool once = false;
        std::function<void()> fn;
        bool live() const { return fn && (!owned || owner); }
    };
    EvtListener add(const QString& name, const QObject* owner, std::function<void()> fn, bool once);
    void tidy();

    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
    int m_depth = 0;
};
