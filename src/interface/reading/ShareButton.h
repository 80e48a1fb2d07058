#pragma once

#include "interface/reading/FooterButton.h"

namespace Reading {

// Copies the page shown to the clipboard, and says so in a toast.
class ShareButton : public FooterButton {
    Q_OBJECT
public:
    ShareButton();
    void init() override;

    // Chapter, verse range, "\r\n\n", then the text board's text.
    QString shareText() const;
    // The text to the clipboard, and a toast.
    void copy();

protected:
    void act() override;
};

} // namespace Reading
