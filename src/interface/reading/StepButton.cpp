/*
 * Moves the selected page by a fixed delta within its chapter, and hides the button where no such
 * page exists. A press shows the wait cover; step() follows as the action of the PressAction,
 * changes the page, updates the body and tool keys, and takes the cover away. reveal() and
 * conceal() change visibility and press handling together, so a hidden button does not react.
 */
#include "interface/reading/StepButton.h"

#include "interface/search/ToolKeys.h"

#include "interface/reading/Body.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/WaitCover.h"
#include "interface/shared/PartServices.h"
#include "platform/PressAction.h"
#include "platform/SvgArt.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"

namespace Reading {

StepButton::StepButton(const QString& name, const QString& art, int delta)
    : Node(name)
    , m_delta(delta) {
    setSize({58, 58});
    add(new SvgArt(art, {58, 58}), QStringLiteral("art"));
    // Starting hidden lets the first update() with a target pass through reveal(), which turns the
    // press handling on; a button already shown would make reveal() return early.
    setVisible(false);
    m_press = new PressAction(this, [this] { step(); });
    connect(m_press, &PressAction::pressed, this, [this] {
        if (ReadingScreen* screen = ReadingScreen::current(this))
            screen->child<WaitCover>(QStringLiteral("wait"))->show();
    });
}

void StepButton::init() {
    setHandCursor(true);
    update();
}

bool StepButton::hasTarget() const {
    // Page 1 with a delta of -1 gives 0, below the range; page 5 of 5 with a delta of 1 gives 6,
    // above it.
    const int target = static_cast<int>(selectionOf(this).page) + m_delta;
    return target >= 1 &&
           target <= QuranPages::chapterPages(servicesOf(this).data(),
                                              static_cast<int>(selectionOf(this).chapter));
}

void StepButton::update() {
    if (hasTarget())
        reveal();
    else
        conceal();
}

// The button's own flag: the selector around it is hidden while the player is open, and the
// next button must still tell whether a next page exists.
bool StepButton::isShown() const {
    return isVisibleTo(parentItem());
}

void StepButton::reveal() {
    if (isShown())
        return;
    setVisible(true);
    activate();
}

void StepButton::conceal() {
    if (!isShown())
        return;
    deactivate();
    setVisible(false);
}

void StepButton::activate() {
    m_press->activate();
}

void StepButton::deactivate() {
    m_press->deactivate();
}

void StepButton::step() {
    ReadingScreen* screen = ReadingScreen::current(this);
    if (!screen)
        return;
    // Two releases inside the delay both arrive here: the second finds the limit reached.
    if (hasTarget())
        selectionOf(this).page =
            static_cast<uint32_t>(static_cast<int>(selectionOf(this).page) + m_delta);
    screen->child<Body>(QStringLiteral("bdy"))->update();
    if (auto* tools = screen->findChild<ToolKeys>(QStringLiteral("tools")))
        tools->update();
    // Outside the target check, because the press has shown the cover even when the page stays as
    // it was.
    screen->child<WaitCover>(QStringLiteral("wait"))->hide();
}

} // namespace Reading
