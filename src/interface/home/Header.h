#pragma once

#include "platform/Node.h"

namespace Home {

class LanguageButton;
class NewsButton;
class Title;

// The header: title, language button and news button.
class Header : public Node {
    Q_OBJECT
public:
    Header();
    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
    NewsButton* btnNws() const { return m_btnNws; }

private:
    Title* m_ttl = nullptr;
    LanguageButton* m_btnLng = nullptr;
    NewsButton* m_btnNws = nullptr;
};

} // namespace Home
