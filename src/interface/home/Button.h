#pragma once

#include "platform/Node.h"

class PressAction;
class TextField;

namespace Home {

// A button of the home screen: acts 100 ms after release, showing its pressed look on the
// screen's highlight layer meanwhile. Buttons with the states "fa" and "en" show the one named
// by the interface language.
class Button : public Node {
    Q_OBJECT
public:
    Button(const QString& name, QSizeF size);

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
    bool isActive() const { return m_active; }

protected:
    virtual void act() = 0;
    // A caption layer per language, centred in `box`, in paper colour.
    void addCaptions(const QString& fa, const QString& en, QRectF box, unsigned faSize = 22,
                     unsigned enSize = 19);
    // The same with the families given: a caption may be written in the other language.
    void addCaptions(const QString& fa, const QString& faFamily, unsigned faSize, const QString& en,
                     const QString& enFamily, unsigned enSize, QRectF box);
    // Moves each caption so that the middle of its drawn letters stands on `centre`: faces
    // seat their letters differently in the line, and a short caption inside a round medallion
    // shows the difference.
    void centreCaptions(QPointF centre);
    PressAction* pressAction() const { return m_press; }
    void addIcon(const QString& file, QRectF box);

private:
    PressAction* m_press = nullptr;
    bool m_active = false;
};

} // namespace Home
