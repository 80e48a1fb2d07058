/*
 * Groups the home screen's footer buttons in one node and lists them as plain Btn pointers.
 */
#pragma once

#include "platform/Node.h"

namespace hme {

class Btn;
class BtnAbt;
class BtnOk;
class BtnPge;
class BtnStn;
class BtnVer;

// The footer: settings, Quran page, OK, verse and about.
class Ftr : public Node {
    Q_OBJECT
public:
    // BtnPge and BtnVer press it after setting the selection.
    BtnOk* btnOk() const { return m_btnOk; }
    Ftr();
    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

private:
    QList<Btn*> buttons() const;

    BtnStn* m_btnStn = nullptr;
    BtnAbt* m_btnAbt = nullptr;
    BtnOk* m_btnOk = nullptr;
    BtnVer* m_btnVer = nullptr;
    BtnPge* m_btnPge = nullptr;
};

} // namespace hme
