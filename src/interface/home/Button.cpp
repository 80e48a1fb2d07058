/*
 * Gives home buttons one press path: the press action's callback runs the subclass's act() only
 * while the button is active, and activate() and deactivate() switch that flag together with the
 * press handling. Captions are two text layers in the same box, registered as states, and update()
 * picks one by the interface language.
 */
#include "interface/home/Button.h"

#include "interface/shared/PartServices.h"
#include "platform/PressAction.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Settings.h"

namespace Home {

namespace {
const QString CAPTION = QStringLiteral("#f3e9d2");
// English captions stand a little lower than the Persian ones in the same box: the Latin face
// seats its letters higher in the line, so "Read" would touch the OK medallion's rim.
constexpr int EN_SHIFT = -7;
} // namespace

Button::Button(const QString& name, QSizeF size)
    : Node(name) {
    setSize(size);
    // Scaling or turning the button then works about its middle, not its top left corner.
    setTransformOriginPoint(size.width() / 2, size.height() / 2);
    m_press = new PressAction(this, [this] {
        // A release that comes due after the screen was left does nothing.
        if (m_active)
            act();
    });
}

void Button::init() {
    setHandCursor(true);
    update();
}

void Button::update() {
    // A button without captions has no such state and is left alone; any language other than FA
    // shows the EN layer.
    if (states().contains(Language::FA))
        setState(settingsOf(this).language == Language::FA ? Language::FA : Language::EN);
}

void Button::activate() {
    m_active = true;
    m_press->activate();
}

void Button::deactivate() {
    m_active = false;
    m_press->deactivate();
}

void Button::addCaptions(const QString& fa, const QString& en, QRectF box, unsigned faSize,
                         unsigned enSize) {
    addCaptions(fa, Fonts::HOMA, faSize, en, Fonts::FRANKLIN, enSize, box);
}

void Button::addCaptions(const QString& fa, const QString& faFamily, unsigned faSize,
                         const QString& en, const QString& enFamily, unsigned enSize, QRectF box) {
    auto* faText = new TextField(box.size(), this);
    faText->setMultiline(false);
    faText->setPos(box.topLeft());
    faText->setText(fa);
    auto* enText = new TextField(box.size(), this);
    enText->setMultiline(false);
    enText->setPos(box.topLeft());
    enText->setText(en);
    Fonts::setFont(Language::FA, faText, faFamily, faSize, 0, CAPTION, Alignment::C, 0, false,
                   true);
    Fonts::setFont(Language::EN, enText, enFamily, enSize, EN_SHIFT, CAPTION, Alignment::C, 0,
                   false, false, true);
    // The state names must be the ones update() and centreCaptions() look up.
    addState(Language::FA, faText);
    addState(Language::EN, enText);
}

void Button::centreCaptions(QPointF centre) {
    for (const QString& language : {Language::FA, Language::EN}) {
        auto* caption = dynamic_cast<TextField*>(stateLayer(language));
        if (!caption)
            continue;
        const QRectF ink = caption->ink();
        // Both points are in the button's coordinates, so their difference is the shift: letters
        // centred at (50, 110) with `centre` at (52, 104) move the caption by (2, -6).
        if (ink.isValid())
            caption->setPos(caption->pos() + centre - caption->mapToParent(ink.center()));
    }
}

void Button::addIcon(const QString& file, QRectF box) {
    add(new SvgArt(file, box.size()), QStringLiteral("icon"), box.topLeft());
}

} // namespace Home
