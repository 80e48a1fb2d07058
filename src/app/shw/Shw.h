#pragma once

#include "app/Screen.h"
#include "ast/EvtListener.h"

#include <QPointer>

class AudPlayer;
class FileLoader;

namespace shw {

class PlayerView;

// The reading screen: the page text of the selection, its page selector, the recitation player
// and the footer. It loads the reading texts on its first entry in a run, plays its entry
// animation and comes alive on "page_anim_done".
class Shw : public Screen {
    Q_OBJECT
public:
    explicit Shw(Services& services);

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

    void entered() override;
    void leaving() override;

    // Set up and switched on: the controls take presses.
    bool isLive() const { return m_live; }

    // The current screen when it is a reading screen: controls acting after a delay find their
    // screen gone once the user has left it.
    static Shw* current();

signals:
    void live();

private:
    void build();
    void loadNext();
    void stored(FileLoader* loader, const QVector<int>& steps);
    void born();
    void onAnmDone();

    QPointer<FileLoader> m_loader;
    bool m_gone = false;
    bool m_live = false;
    EvtListener m_anmDone;
    AudPlayer& m_player;
    PlayerView* m_playerView = nullptr;
};

} // namespace shw
