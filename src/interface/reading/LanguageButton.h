#pragma once

#include "interface/reading/FooterButton.h"

namespace Reading {

// A text-language button; its state names the language a press selects ("ar", "fa", "en").
// btnLn1 and btnLn2 offer the two other languages while the player is closed; btnLn3 alone,
// while it is open, switches between the two languages that have recordings.
class LanguageButton : public FooterButton {
    Q_OBJECT
public:
    explicit LanguageButton(const QString& name);

    void init() override;
    // Sets the labels of all three language buttons from the text language.
    void update() override;
    // The pressed look follows the buttons' places while the player is open.
    void setPlayerOpen(bool open);

protected:
    void act() override;
};

} // namespace Reading
