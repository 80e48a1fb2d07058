#include "interface/shell/Keys.h"

#include "interface/home/ChapterList.h"
#include "interface/home/HomeScreen.h"
#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadKey.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/ShareButton.h"
#include "interface/shared/Panel.h"
#include "interface/shell/FocusOrder.h"
#include "interface/shell/KeyFocus.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "platform/Accessible.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "services/Language.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QKeyEvent>

namespace Keys {

namespace {
KeyFocus* focusOf(const Screen* screen) {
    Shell* shell = screen ? screen->app() : nullptr;
    return shell ? &shell->focus() : nullptr;
}

// The press of a control, with its checks.
bool pressOnly(Node* control, std::function<void()> instead = {}) {
    if (!control || !FocusOrder::inTopLayer(control))
        return false;
    if (auto* key = qobject_cast<KeypadKey*>(control))
        return key->key();
    if (PressAction* action = PressAction::of(control))
        return action->key(std::move(instead));
    return false;
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool tapNamed(Node* owner, const QString& path) {
    Node* node = owner;
    for (const QString& name : path.split(QLatin1Char('/')))
        node = node ? node->findChild<Node>(name) : nullptr;
    return tap(node);
}

// The digit a key types: the digit keys of either keyboard row, or a digit of any script.
int digitOf(const QKeyEvent* event) {
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
        return event->key() - Qt::Key_0;
    const QString text = event->text();
    return text.size() == 1 ? text.at(0).digitValue() : -1;
}

bool keypad(Node* kbd, const QKeyEvent* event) {
    const int digit = digitOf(event);
    if (digit >= 0)
        tapNamed(kbd, QStringLiteral("btn%1").arg(digit));
    else if (event->key() == Qt::Key_Delete)
        tapNamed(kbd, QStringLiteral("btnClr"));
    else if (isEnter(event->key()))
        tapNamed(kbd, QStringLiteral("btnOk"));
    else
        return false;
    return true;
}

bool panel(Node* pnl, const QKeyEvent* event) {
    if (!isEnter(event->key()) && event->key() != Qt::Key_Escape)
        return false;
    tapNamed(pnl, QStringLiteral("btnOk"));
    return true;
}

// The step that a horizontal arrow key takes in a text read in `direction`: the next page lies
// to the left of a right-to-left text.
const char* pageStep(int key, Qt::LayoutDirection direction) {
    const bool rtl = direction == Qt::RightToLeft;
    switch (key) {
    case Qt::Key_Left:
        return rtl ? "btnR" : "btnL";
    case Qt::Key_Right:
        return rtl ? "btnL" : "btnR";
    case Qt::Key_PageUp:
        return "btnL";
    case Qt::Key_PageDown:
        return "btnR";
    default:
        return nullptr;
    }
}

// Brings the selected row into the visible part of the list.
void follow(Home::ChapterList* list, ScrollArea* scroller) {
    if (!scroller)
        return;
    const qreal top =
        list->list()->y() + (list->selectedItem() - 1) * Home::ChapterList::itemHeight;
    const qreal bottom = top + Home::ChapterList::itemHeight;
    const qreal height = scroller->size().height();
    if (top < 0)
        scroller->scrollTo(scroller->scrollOffset() + top);
    else if (bottom > height)
        scroller->scrollTo(scroller->scrollOffset() + bottom - height);
}

bool home(Screen* screen, const QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        auto* list = screen->findChild<Home::ChapterList>(QStringLiteral("selChp"));
        if (list && list->stepSelection(key == Qt::Key_Down ? 1 : -1)) {
            follow(list, screen->findChild<ScrollArea>(QStringLiteral("scroller")));
            if (KeyFocus* focus = focusOf(screen))
                focus->set(list->list(), list->selectedItem());
        }
        return true;
    }
    if (isEnter(key)) {
        tapNamed(screen, QStringLiteral("ftr/btnOk"));
        return true;
    }
    const Qt::LayoutDirection reading =
        screen->services().settings().language == Language::FA ? Qt::RightToLeft : Qt::LeftToRight;
    if (const char* step = pageStep(key, reading)) {
        tapNamed(screen, QStringLiteral("selPge/") + QLatin1String(step));
        return true;
    }
    return false;
}

bool reading(Screen* screen, const QKeyEvent* event) {
    const int key = event->key();
    if (event->matches(QKeySequence::Copy)) {
        auto* share = screen->findChild<Reading::ShareButton>(QStringLiteral("btnShr"));
        tap(share, [share] { share->copy(); });
        return true;
    }
    // Escape and Alt+Left go back, as the Back button does.
    if (key == Qt::Key_Escape ||
        (key == Qt::Key_Left && event->modifiers().testFlag(Qt::AltModifier))) {
        tapNamed(screen, QStringLiteral("btnBck"));
        return true;
    }
    if (key == Qt::Key_Space) {
        tapNamed(screen, QStringLiteral("btnPly"));
        return true;
    }
    if (key == Qt::Key_R && event->modifiers() == Qt::NoModifier) {
        tapNamed(screen, QStringLiteral("btnAud"));
        return true;
    }
    if (key == Qt::Key_S && event->modifiers() == Qt::NoModifier) {
        tapNamed(screen, QStringLiteral("btnSpd"));
        return true;
    }
    const Qt::LayoutDirection text = screen->services().settings().textLanguage == Language::EN
                                         ? Qt::LeftToRight
                                         : Qt::RightToLeft;
    if (const char* step = pageStep(key, text)) {
        tapNamed(screen, QStringLiteral("selPge/") + QLatin1String(step));
        return true;
    }
    return false;
}

// The arrows, Home and End on a focused control that holds a value (the seek bar) set it.
bool stepFocused(Screen* screen, const QKeyEvent* event) {
    KeyFocus* focus = focusOf(screen);
    if (!focus || event->modifiers() & ~Qt::KeypadModifier || !focus->control())
        return false;
    const AccessInfo info = Accessible::describe(focus->control());
    if (!info.hasValue || !info.setValue || info.disabled)
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        info.setValue(qMax(info.minimum, info.value - info.step));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Up:
        info.setValue(qMin(info.maximum, info.value + info.step));
        return true;
    case Qt::Key_Home:
        info.setValue(info.minimum);
        return true;
    case Qt::Key_End:
        info.setValue(info.maximum);
        return true;
    default:
        return false;
    }
}

// The start of the next word after `offset` (or of the word before it, `back`), words being
// what stands between spaces; an end of the text when there is none.
int wordStep(const QString& text, int offset, bool back) {
    const int size = int(text.size());
    int at = offset;
    if (!back) {
        while (at < size && !text.at(at).isSpace())
            ++at;
        while (at < size && text.at(at).isSpace())
            ++at;
        return at;
    }
    while (at > 0 && text.at(at - 1).isSpace())
        --at;
    while (at > 0 && !text.at(at - 1).isSpace())
        --at;
    return at;
}

// The caret keys in a focused text (the page text): Up and Down to the line above or below, at
// the same place in it; Ctrl with an arrow by word, in the direction the text reads; Ctrl+Home
// and Ctrl+End to its ends. Screen readers hear the caret move and read what it reached.
bool caretFocused(Screen* screen, const QKeyEvent* event) {
    KeyFocus* focus = focusOf(screen);
    QGraphicsObject* control = focus ? focus->control() : nullptr;
    if (!control)
        return false;
    const AccessInfo info = Accessible::describe(control);
    if (!info.hasText || !info.lineAround || info.press || info.text.isEmpty())
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const int last = int(info.text.size());
    const int at = qBound(0, Accessible::caret(control), last);
    int to = -1;
    if (mods == Qt::NoModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        QPair<int, int> line = info.lineAround(qMin(at, last - 1));
        for (int back = qMin(at, last - 1); line.first < 0 && back > 0;)
            line = info.lineAround(--back);
        // The next line or the one before; the line breaks between paragraphs are on none.
        QPair<int, int> target(-1, -1);
        if (key == Qt::Key_Down) {
            for (int next = line.second; target.first <= line.first && next < last; ++next)
                target = info.lineAround(next);
            if (target.first <= line.first)
                return true;
        } else {
            for (int before = line.first - 1; target.first < 0 && before >= 0; --before)
                target = info.lineAround(before);
            if (target.first < 0)
                return true;
        }
        to = qMin(target.first + (at - line.first), qMax(target.first, target.second - 1));
    } else if (mods == Qt::ControlModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        const bool rtl = info.language == Language::AR || info.language == Language::FA;
        to = wordStep(info.text, at, (key == Qt::Key_Right) == rtl);
    } else if (mods == Qt::ControlModifier && key == Qt::Key_Home) {
        to = 0;
    } else if (mods == Qt::ControlModifier && key == Qt::Key_End) {
        to = last;
    } else {
        return false;
    }
    Accessible::moveCaret(control, to);
    return true;
}

// Enter or Space on a control that Tab has brought the focus to presses it.
bool pressFocused(Screen* screen, const QKeyEvent* event) {
    KeyFocus* focus = focusOf(screen);
    const int key = event->key();
    if (!focus || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if ((!isEnter(key) && key != Qt::Key_Space) || !focus->isChosen())
        return false;
    auto* control = qobject_cast<Node*>(focus->control());
    if (!control || !Accessible::describe(control).press)
        return false;
    pressOnly(control);
    return true;
}
} // namespace

bool tap(Node* control, std::function<void()> instead) {
    const bool taken = pressOnly(control, std::move(instead));
    if (taken) {
        if (KeyFocus* focus = focusOf(Screen::of(control)))
            focus->set(control);
    }
    return taken;
}

bool press(Screen* screen, const QKeyEvent* event) {
    if (!screen)
        return false;
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (KeyFocus* focus = focusOf(screen)) {
            focus->showRing(true);
            focus->step(screen,
                        key == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier));
        }
        return true;
    }
    if (pressFocused(screen, event) || stepFocused(screen, event) || caretFocused(screen, event))
        return true;
    if (Panel* pnl = FocusOrder::openPanel(screen)) {
        if (pnl->takeKey(event))
            return true;
        return qobject_cast<Keypad*>(pnl) ? keypad(pnl, event) : panel(pnl, event);
    }
    // Ctrl+F: the search key of the screen.
    if (event->matches(QKeySequence::Find))
        return tap(screen->findChild<Node>(QStringLiteral("btnSrc"))) || true;
    if (qobject_cast<Home::HomeScreen*>(screen))
        return home(screen, event);
    if (qobject_cast<Reading::ReadingScreen*>(screen))
        return reading(screen, event);
    return false;
}

} // namespace Keys
