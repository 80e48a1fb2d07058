/*
 * Lays the buttons out in slots and keeps a background tile behind each occupied one. The buttons
 * report changes through shownChanged, and updateTiles() then recomputes all the slots from
 * isShown() instead of tracking single changes. The tiles are not the footer's children but are
 * looked up by name under its parent, so the footer must be attached to a screen before they can
 * follow.
 */
#include "interface/reading/Footer.h"

#include "interface/reading/AudioButton.h"
#include "interface/reading/BackButton.h"
#include "interface/reading/LanguageButton.h"
#include "interface/reading/PlayButton.h"
#include "interface/reading/PressLook.h"
#include "interface/reading/ShareButton.h"
#include "interface/reading/SpeedButton.h"
#include "interface/shared/EntryAnimations.h"

#include <QPropertyAnimation>

namespace Reading {

namespace {
// Also the list updateTiles() and deactivate() walk, so a new button must be entered here for its
// slot to get a tile.
const char* const INIT[] = {"btnBck", "btnAud", "btnLn1", "btnLn2",
                            "btnLn3", "btnShr", "btnPly", "btnSpd"};
// btnLn3, playButton and speedButton switch themselves on when they are shown.
const char* const ACTIVATE[] = {"btnAud", "btnBck", "btnLn1", "btnLn2", "btnShr"};
} // namespace

Footer::Footer(Recitation& player)
    : Node(QStringLiteral("ftr")) {
    setSize({600, FooterButton::SIZE});
    auto place = [this](FooterButton* button, const QString& name) {
        // slotX() gives the middle of a slot, so half the button's size, 32, is taken off to get
        // its left edge.
        add(button, name, {PressLook::slotX(name) - FooterButton::SIZE / 2, 0});
        connect(button, &FooterButton::shownChanged, this, &Footer::updateTiles);
    };
    place(new BackButton(player), QStringLiteral("btnBck"));
    place(new AudioButton(player), QStringLiteral("btnAud"));
    place(new LanguageButton(QStringLiteral("btnLn1")), QStringLiteral("btnLn1"));
    place(new LanguageButton(QStringLiteral("btnLn2")), QStringLiteral("btnLn2"));
    place(new LanguageButton(QStringLiteral("btnLn3")), QStringLiteral("btnLn3"));
    place(new ShareButton(), QStringLiteral("btnShr"));
    place(new PlayButton(player), QStringLiteral("btnPly"));
    place(new SpeedButton(player), QStringLiteral("btnSpd"));
}

void Footer::init() {
    for (const char* name : INIT)
        child<FooterButton>(QLatin1String(name))->init();
    // Set only after every button is initialised: the shownChanged signals sent during the first
    // init() are ignored, and the tiles are worked out once from the final arrangement.
    m_tiles = true;
    updateTiles();
}

void Footer::updateTiles() {
    auto* screen = qobject_cast<Node*>(parentObject());
    if (!m_tiles || !screen)
        return;
    for (int i = 0; i < PressLook::SLOTS; ++i) {
        Node* tile = screen->findChild<Node>(QStringLiteral("g12%1").arg(i));
        if (!tile)
            continue;
        bool used = false;
        // Buttons may share a slot, so they are matched by x position, and one shown button is
        // enough to keep the tile.
        for (const char* name : INIT) {
            auto* button = child<FooterButton>(QLatin1String(name));
            used = used || (button->isShown() &&
                            PressLook::slotX(button->objectName()) == PressLook::slotX(i));
        }
        const qreal target = used ? 1 : 0;
        // A button that leaves a slot while another enters it: the last word wins.
        delete tile->QObject::findChild<QPropertyAnimation*>(QStringLiteral("tileFade"));
        // Tested after the old fade is deleted, since that fade could still have carried the tile
        // away from this value.
        if (tile->opacity() == target)
            continue;
        // No start value is set, so the fade begins at the tile's present opacity and an
        // interrupted one turns round without a jump.
        auto* fade = new QPropertyAnimation(tile, "opacity", tile);
        fade->setObjectName(QStringLiteral("tileFade"));
        fade->setEndValue(target);
        // TIME is in seconds, so a factor of 500 gives half of it in milliseconds, as long as a
        // button's growing phase in showAnimated().
        fade->setDuration(static_cast<int>(EntryAnimations::TIME * 500));
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void Footer::update() {
    child<AudioButton>(QStringLiteral("btnAud"))->update();
    for (const char* name : {"btnLn1", "btnLn2", "btnLn3"})
        child<LanguageButton>(QLatin1String(name))->update();
}

void Footer::activate() {
    for (const char* name : ACTIVATE)
        child<FooterButton>(QLatin1String(name))->activate();
}

// Goes through INIT, not ACTIVATE, so buttons that switched themselves on are switched off as
// well.
void Footer::deactivate() {
    for (const char* name : INIT)
        child<FooterButton>(QLatin1String(name))->deactivate();
}

} // namespace Reading
