/*
 * Offers the text languages that are not on show. A button's state is the language it switches to,
 * so a press copies the state into shwLng, and update() then relabels the whole group. btnLn1 and
 * btnLn2 serve the normal layout, btnLn3 stands in for them while the player is open.
 */
#include "app/shw/BtnLng.h"

#include "app/PartServices.h"
#include "app/shw/BtnAud.h"
#include "app/shw/Shw.h"
#include "app/shw/TxtBrd.h"
#include "ast/Lng.h"
#include "ast/Settings.h"
#include "platform/PressAction.h"

namespace shw {

BtnLng::BtnLng(const QString& name)
    : FtrBtn(name) {
    addLabelState(Lng::AR, QStringLiteral("عربی"), QStringLiteral("B Homa"), 27);
    addLabelState(Lng::FA, QStringLiteral("فارسی"), QStringLiteral("B Homa"), 27);
    addLabelState(Lng::EN, QStringLiteral("English"), QStringLiteral("Franklin Gothic Medium"), 16);
    place(false);
}

void BtnLng::init() {
    setHandCursor(true);
    update();
    place(true);
    // btnLn3 stays hidden until BtnAud opens the player.
    if (objectName() == QLatin1String("btnLn3"))
        place(false);
}

// Sets all three buttons whichever one it is called on, so one call after a change is enough. It
// needs the three siblings under the footer and does nothing while the button has no parent.
void BtnLng::update() {
    Node* ftr = qobject_cast<Node*>(parentObject());
    if (!ftr)
        return;
    auto* ln1 = ftr->child<BtnLng>(QStringLiteral("btnLn1"));
    auto* ln2 = ftr->child<BtnLng>(QStringLiteral("btnLn2"));
    auto* ln3 = ftr->child<BtnLng>(QStringLiteral("btnLn3"));
    if (settingsOf(this).shwLng == Lng::FA) {
        ln1->setState(Lng::AR);
        ln2->setState(Lng::EN);
        ln3->setState(Lng::AR);
    } else if (settingsOf(this).shwLng == Lng::AR) {
        ln1->setState(Lng::FA);
        ln2->setState(Lng::EN);
        ln3->setState(Lng::FA);
    } else {
        // btnLn3 keeps its state here: BtnAud hides itself for English text, so the player cannot
        // be opened from it.
        ln1->setState(Lng::FA);
        ln2->setState(Lng::AR);
    }
}

void BtnLng::setPlayerOpen(bool open) {
    if (!open)
        press()->setMaskState(QString());
    else if (objectName() == QLatin1String("btnLn1"))
        press()->setMaskState(QStringLiteral("btnLn2"));
    else
        press()->setMaskState(QStringLiteral("btnShr"));
}

void BtnLng::act() {
    auto* screen = qobject_cast<Shw*>(Screen::of(this));
    if (!screen)
        return;
    // The state has to be read before update() changes it. With Persian on show, pressing btnLn2
    // stores English; btnLn1 then offers Persian, btnLn2 Arabic, and the audio button goes away if
    // the player is closed.
    settingsOf(this).shwLng = state();
    update();
    screen->child<BtnAud>(QStringLiteral("btnAud"))->update();
    screen->child<TxtBrd>(QStringLiteral("txtBrd"))->update();
}

} // namespace shw
