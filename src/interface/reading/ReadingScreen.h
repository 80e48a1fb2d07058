#pragma once

#include "interface/shared/EntryAnimations.h"
#include "interface/shell/Screen.h"

#include <QPointer>

class Backdrop;
class Recitation;
class SvgArt;
class FileLoader;

class ToolKeys;

namespace Reading {

class Body;
class PressLook;
class Footer;
class PlayerView;

// The reading screen: the page text of the selection, its page selector, the recitation player
// and the footer. It loads the reading texts on its first entry in a run, plays its entry
// animation and comes alive when it has ended.
class ReadingScreen : public Screen {
    Q_OBJECT
public:
    explicit ReadingScreen(Services& services);
    Body* body() const { return m_body; }

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

    void entered() override;
    void leaving() override;

    // Set up and switched on: the controls take presses.
    bool isLive() const { return m_live; }

    // The reading screen `part` is on, while it is the shell's current screen: controls acting
    // after a delay find their screen gone once the user has left it.
    static ReadingScreen* current(const QGraphicsItem* part);

private:
    void build();
    void loadNext();
    void stored(FileLoader* loader, const QVector<int>& steps);
    void born();
    void onEntryDone();

    QPointer<FileLoader> m_loader;
    bool m_gone = false;
    bool m_live = false;
    EntryAnimations::ReadingParts m_parts;
    Recitation& m_player;
    Body* m_body = nullptr;
    Footer* m_footer = nullptr;
    ::ToolKeys* m_tools = nullptr;
    PressLook* m_pressLook = nullptr;
    PlayerView* m_playerView = nullptr;
    // The page's fixed art over the text board, composed into one backdrop while the screen is
    // at rest.
    Backdrop* m_overlay = nullptr;
    QList<SvgArt*> m_overlayArt;
};

} // namespace Reading
