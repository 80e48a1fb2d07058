#pragma once

#include "platform/Node.h"

namespace Home {

class Button;
class AboutButton;
class ReadButton;
class PageButton;
class SettingsButton;
class VerseButton;

// The footer: settings, Quran page, OK, verse and about.
class Footer : public Node {
    Q_OBJECT
public:
    ReadButton* btnOk() const { return m_btnOk; }
    Footer();
    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

private:
    QList<Button*> buttons() const;

    SettingsButton* m_btnStn = nullptr;
    AboutButton* m_btnAbt = nullptr;
    ReadButton* m_btnOk = nullptr;
    VerseButton* m_btnVer = nullptr;
    PageButton* m_btnPge = nullptr;
};

} // namespace Home
