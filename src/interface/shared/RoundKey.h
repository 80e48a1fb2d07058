#pragma once

#include "platform/Node.h"

#include <functional>

class PressAction;

// A small round key drawn in the app's teal and gold, with a line icon: a magnifier (search),
// a ribbon (bookmark, filled while `on`) or a ribbon over lines (the bookmarks list). It acts
// through its own press action, 100 ms after release like every button.
class RoundKey : public Node {
    Q_OBJECT
public:
    enum Icon { Magnifier, Ribbon, RibbonList };
    static constexpr qreal SIZE = 56;

    RoundKey(const QString& name, Icon icon, std::function<void()> action);

    void setOn(bool on);
    bool isOn() const { return m_on; }
    PressAction* pressAction() const { return m_press; }

    void activate() override;
    void deactivate() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    Icon m_icon;
    bool m_on = false;
    PressAction* m_press = nullptr;
};
