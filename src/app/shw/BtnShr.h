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
    QString shareText() const;
    // The text to the clipboard, and a toast.
    void copy();

protected:
    void act() override;
};

} // namespace shw
