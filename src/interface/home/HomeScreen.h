#pragma once

#include "interface/shared/EntryAnimations.h"
#include "interface/shell/Screen.h"

#include <QPointer>

class Backdrop;
class FileLoader;
class SvgArt;

class ToolKeys;

namespace Home {

class Body;
class Footer;
class Header;
class NewsTag;

// The home screen: the chapter list, the chapter-page selector and the doors to the reading
// screen and the panels. It loads its data files on its first entry in a run, plays its entry
// animation, and comes alive when that has ended.
class HomeScreen : public Screen {
    Q_OBJECT
public:
    explicit HomeScreen(Services& services);

    const Backdrop* backdrop() const override { return m_backdrop; }
    void entered() override;
    void leaving() override;

    void init() override;
    void update() override { update(false); }
    void update(bool movY);
    void activate() override;
    void deactivate() override;
    void updateNews();

    bool isLive() const { return m_live; }
    Body* body() const { return m_body; }
    Footer* footer() const { return m_footer; }
    NewsTag* newsCover() const { return m_newsTag; }

private:
    void buildDecor();
    void buildMask();
    void loadStep(int step);
    void loadedStep(int step, FileLoader* loader);
    void birth();
    void onAnimDone();

    Header* m_header = nullptr;
    Body* m_body = nullptr;
    Footer* m_footer = nullptr;
    ::ToolKeys* m_tools = nullptr;
    Node* m_pressLook = nullptr;
    // The fixed art under the chapter list, composed into one picture while the screen rests.
    Backdrop* m_backdrop = nullptr;
    QList<SvgArt*> m_fixedArt;
    // The frame's edge and ornaments over the list, kept as their inked tiles while at rest.
    Backdrop* m_overlay = nullptr;
    void composeOverlay();
    NewsTag* m_newsTag = nullptr;
    QPointer<FileLoader> m_loader;
    EntryAnimations::HomeParts m_parts;
    bool m_entered = false;
    bool m_live = false;
    bool m_gone = false;
};

} // namespace Home
