/*
 * Declares the footer as a node that keeps a typed pointer to each button, while buttons() gives
 * them as one list for the shared passes.
 */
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
    // PageButton presses this one in code after it has set the selection.
    ReadButton* okButton() const { return m_okButton; }
    Footer();
    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

private:
    QList<Button*> buttons() const;

    SettingsButton* m_settingsButton = nullptr;
    AboutButton* m_aboutButton = nullptr;
    ReadButton* m_okButton = nullptr;
    VerseButton* m_verseButton = nullptr;
    PageButton* m_pageButton = nullptr;
};

} // namespace Home
