#include "app/shw/Ftr.h"

#include "app/shw/BtnAud.h"
#include "app/shw/BtnBck.h"
#include "app/shw/BtnLng.h"
#include "app/shw/BtnMsk.h"
#include "app/shw/BtnPly.h"
#include "app/shw/BtnShr.h"
#include "app/shw/BtnSpd.h"

namespace shw {

namespace {
const char* const INIT[] = {"btnBck", "btnAud", "btnLn1", "btnLn2",
                            "btnLn3", "btnShr", "btnPly", "btnSpd"};
const char* const UPDATE[] = {"btnAud", "btnLn1", "btnLn2", "btnLn3", "btnPly"};
// btnLn3, btnPly and btnSpd switch themselves on when they are shown.
const char* const ACTIVATE[] = {"btnAud", "btnBck", "btnLn1", "btnLn2", "btnShr"};
} // namespace

Ftr::Ftr()
    : Node(QStringLiteral("ftr")) {
    setSize({600, FtrBtn::SIZE});
    auto place = [this](FtrBtn* button, const QString& name) {
        add(button, name, {BtnMsk::slotX(name) - FtrBtn::SIZE / 2, 0});
    };
    place(new BtnBck(), QStringLiteral("btnBck"));
    place(new BtnAud(), QStringLiteral("btnAud"));
    place(new BtnLng(QStringLiteral("btnLn1")), QStringLiteral("btnLn1"));
    place(new BtnLng(QStringLiteral("btnLn2")), QStringLiteral("btnLn2"));
    place(new BtnLng(QStringLiteral("btnLn3")), QStringLiteral("btnLn3"));
    place(new BtnShr(), QStringLiteral("btnShr"));
    place(new BtnPly(), QStringLiteral("btnPly"));
    place(new BtnSpd(), QStringLiteral("btnSpd"));
}

void Ftr::init() {
    for (const char* name : INIT)
        child<FtrBtn>(QLatin1String(name))->init();
}

void Ftr::update() {
    for (const char* name : UPDATE)
        child<FtrBtn>(QLatin1String(name))->update();
}

void Ftr::activate() {
    for (const char* name : ACTIVATE)
        child<FtrBtn>(QLatin1String(name))->activate();
}

void Ftr::deactivate() {
    for (const char* name : INIT)
        child<FtrBtn>(QLatin1String(name))->deactivate();
}

} // namespace shw
