/*
 * Lets the reader change the language of the text. The three buttons work as a group: update() on
 * any one of them finds its siblings through the footer and sets the states of the group from the
 * text language. act() stores the pressed button's state as the new language, then refreshes the
 * group, the audio button and the text board.
 */
#include "interface/reading/LanguageButton.h"

#include "interface/reading/AudioButton.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/TextBoard.h"
#include "interface/shared/PartServices.h"
#include "platform/PressAction.h"
#include "services/Language.h"
#include "services/Settings.h"

namespace Reading {

LanguageButton::LanguageButton(const QString& name)
    : FooterButton(name) {
    // Each button carries all three labels, since update() hands the languages round among them.
    addLabelState(Language::AR, QStringLiteral("عربی"), QStringLiteral("B Homa"), 27);
    addLabelState(Language::FA, QStringLiteral("فارسی"), QStringLiteral("B Homa"), 27);
    addLabelState(Language::EN, QStringLiteral("English"), QStringLiteral("Franklin Gothic Medium"),
                  16);
    place(false);
}

void LanguageButton::init() {
    setHandCursor(true);
    update();
    // The screen starts with the player closed, so btnLn3 is hidden again straight away.
    place(true);
    if (objectName() == QLatin1String("btnLn3"))
        place(false);
}

void LanguageButton::update() {
    Node* footer = qobject_cast<Node*>(parentObject());
    if (!footer)
        return;
    auto* ln1 = footer->child<LanguageButton>(QStringLiteral("btnLn1"));
    auto* ln2 = footer->child<LanguageButton>(QStringLiteral("btnLn2"));
    auto* ln3 = footer->child<LanguageButton>(QStringLiteral("btnLn3"));
    if (settingsOf(this).textLanguage == Language::FA) {
        ln1->setState(Language::AR);
        ln2->setState(Language::EN);
        ln3->setState(Language::AR);
    } else if (settingsOf(this).textLanguage == Language::AR) {
        ln1->setState(Language::FA);
        ln2->setState(Language::EN);
        ln3->setState(Language::FA);
    } else {
        // btnLn3 keeps its former state: it belongs to the open player, and the audio button is
        // hidden for English text while the player is closed.
        ln1->setState(Language::FA);
        ln2->setState(Language::AR);
    }
}

void LanguageButton::setPlayerOpen(bool open) {
    if (!open)
        press()->setMaskState(QString());
    else if (objectName() == QLatin1String("btnLn1"))
        press()->setMaskState(QStringLiteral("btnLn2"));
    else
        press()->setMaskState(QStringLiteral("btnShr"));
}

void LanguageButton::act() {
    auto* screen = qobject_cast<ReadingScreen*>(Screen::of(this));
    if (!screen)
        return;
    // Must come before update(), which changes state(): with Persian text btnLn1 holds "ar", and
    // after the press it holds "fa".
    settingsOf(this).textLanguage = state();
    update();
    screen->child<AudioButton>(QStringLiteral("btnAud"))->update();
    screen->child<TextBoard>(QStringLiteral("txtBrd"))->update();
}

} // namespace Reading
