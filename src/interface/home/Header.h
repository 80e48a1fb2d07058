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
    NewsButton* newsButton() const { return m_newsButton; }

private:
    Title* m_ttl = nullptr;
    LanguageButton* m_languageButton = nullptr;
    NewsButton* m_newsButton = nullptr;
};

} // namespace Home
