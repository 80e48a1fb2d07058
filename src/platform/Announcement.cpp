#include "platform/Announcement.h"

#include "platform/Accessible.h"

#include <QAccessible>
#include <QQueue>

namespace Announcement {

namespace {
// Screen readers may still ask about a message a while after it was told.
constexpr int KEPT = 16;

// One message: a status of its own whose parent is the object that held the focus when it was
// told, so that a screen reader hears it as that object's news. Its whole text is selected:
// Orca reads out a text inserted under the focus when it is also the selection, and leaves
// other insertions it cannot trace to a key unread.
class MessageAccessible : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    MessageAccessible(QAccessibleInterface* parent, const QString& message)
        : m_parent(parent ? QAccessible::uniqueId(parent) : 0)
        , m_message(message) {}

    QAccessibleInterface* parentInterface() const {
        return m_parent ? QAccessible::accessibleInterface(m_parent) : nullptr;
    }
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* up = parentInterface();
        return up ? up->window() : nullptr;
    }
    QAccessibleInterface* parent() const override { return parentInterface(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? m_message : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QAccessibleInterface* up = parentInterface();
        return up ? up->rect() : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                               : nullptr;
    }

    void selection(int index, int* start, int* end) const override {
        *start = 0;
        *end = index == 0 ? characterCount() : 0;
    }
    int selectionCount() const override { return 1; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        if (end < 0)
            end = characterCount();
        return m_message.mid(start, end - start);
    }
    int characterCount() const override { return int(m_message.size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QAccessible::Id m_parent;
    QString m_message;
};

QQueue<QAccessible::Id>& told() {
    static QQueue<QAccessible::Id> ids;
    return ids;
}
} // namespace

void say(const QString& message) {
    if (message.trimmed().isEmpty() || !QAccessible::isActive())
        return;
    // A fresh object for each message: screen readers keep what they learnt of an object (its
    // parent among it), and the focus may have moved since the last one.
    auto* iface = new MessageAccessible(Accessible::focusedInterface(), message);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(iface);
    told().enqueue(id);
    while (told().size() > KEPT)
        QAccessible::deleteAccessibleInterface(told().dequeue());
    QAccessibleTextInsertEvent inserted(iface, 0, message);
    QAccessible::updateAccessibility(&inserted);
}

} // namespace Announcement
