#pragma once

#include "platform/Node.h"

#include <QPointer>

class PressAction;
class QAbstractAnimation;

namespace Reading {

// A footer button: a round gold control that acts 100 ms after its release. Some appear and
// disappear with a grow-and-blink or shrink animation.
class FooterButton : public Node {
    Q_OBJECT
public:
    static constexpr qreal SIZE = 64;

    explicit FooterButton(const QString& name);

    void activate() override;
    void deactivate() override;
    bool isActive() const;

    // Visible and switched on, or switched off and invisible, at once.
    Q_INVOKABLE virtual void reveal();
    Q_INVOKABLE virtual void conceal();

    // Grows in and blinks, or shrinks away; each acts only when the button is not already
    // showing, or hiding, that way.
    void showAnimated();
    void hideAnimated();
    // Where the button is heading: an animated hide still running counts as hidden.
    bool isShown() const { return m_shown; }

    PressAction* press() const { return m_press; }

signals:
    void shownChanged(bool shown);

protected:
    virtual void act() = 0;
    // Visible or not at once, without switching presses on or off.
    void place(bool shown);
    void addArtState(const QString& state, const QString& art);
    void addLabelState(const QString& state, const QString& text, const QString& family,
                       qreal size);

private:
    void stopAnimation();
    void setShown(bool shown);
    PressAction* m_press = nullptr;
    QPointer<QAbstractAnimation> m_anim;
    bool m_shown = true;
};

} // namespace Reading
