#pragma once

#include <QObject>
#include <QPointer>

class FocusRing;
class Panel;
class QGraphicsObject;
class Screen;
class Shell;

// The keyboard's focus in the shell: the control that Enter and Space press, that Tab moves on
// from, that the ring shows and that screen readers follow. It goes to the first control of every
// screen that comes alive and of every panel that opens, and back to a panel's opener when the
// panel closes.
class KeyFocus : public QObject {
    Q_OBJECT
public:
    explicit KeyFocus(Shell* shell);

    // The focused control while it is shown in the top layer of the current screen.
    QGraphicsObject* control() const;
    // Focus on `control` (row `row` of a list, counted from 1): the ring goes to it and screen
    // readers hear of it.
    // `chosen`: the user moved it there (Tab), so that Enter and Space press that control
    // rather than the one they stand for on the screen.
    void set(QGraphicsObject* control, int row = 0, bool chosen = false);
    bool isChosen() const { return m_chosen && control(); }
    // Focus on the next (or previous) control of the top layer, round its end; false when the
    // layer has none.
    bool step(Screen* screen, bool forward);
    // Focus on the first control of the top layer of `screen`.
    void placeOn(Screen* screen);

    // A screen came alive / a panel was placed on a screen.
    void screenLive(Screen* screen);
    void panelPlaced(Panel* panel);

    // The ring shows while the keyboard is in use: from a key that moves the focus to the next
    // press of a pointer.
    void showRing(bool on);
    bool isRingShown() const;
    FocusRing* ring() const { return m_ring; }

private:
    bool mirrored() const;
    Shell* m_shell;
    FocusRing* m_ring;
    QPointer<QGraphicsObject> m_control;
    bool m_chosen = false;
};
