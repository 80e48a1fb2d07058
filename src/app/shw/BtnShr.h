#pragma once

#include "app/shw/FtrBtn.h"

namespace shw {

// Shares the page shown, or copies it to the clipboard where the device has no share sheet.
class BtnShr : public FtrBtn {
    Q_OBJECT
public:
    BtnShr();
    void init() override;

    // Chapter, verse range, "\r\n\n", then the text board's text.
    static QString shareText();
    // The fallback of a device without a share sheet: the text to the clipboard, and a toast.
    static void copy();

protected:
    void act() override;
};

} // namespace shw
