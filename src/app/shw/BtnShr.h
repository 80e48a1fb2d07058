#pragma once

#include "app/shw/FtrBtn.h"

namespace shw {

// Copies the page shown to the clipboard, and says so in a toast.
class BtnShr : public FtrBtn {
    Q_OBJECT
public:
    BtnShr();
    void init() override;

    // Chapter, verse range, "\r\n\n", then the text board's text.
    static QString shareText();
    // The text to the clipboard, and a toast.
    static void copy();

protected:
    void act() override;
};

} // namespace shw
