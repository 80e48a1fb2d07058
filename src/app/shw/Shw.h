#pragma once

#include "app/Anm.h"
#include "app/Screen.h"

#include <QPointer>

class AudPlayer;
class FileLoader;

namespace shw {

class Bdy;
class BtnMsk;
class Ftr;
class PlayerView;

// The reading screen: the page text of the selection, its page selector, the recitation player
// and the footer. It loads the reading texts on its first entry in a run, plays its entry
// animation and comes alive when it has ended.
class Shw : public Screen {
    Q_OBJECT
public:
    explicit Shw(Services& services);
    Bdy* bdy() const { return m_bdy; }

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
    static Shw* current(const QGraphicsItem* part);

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
    Anm::ReadingParts m_parts;
    AudPlayer& m_player;
    Bdy* m_bdy = nullptr;
    Ftr* m_ftr = nullptr;
    BtnMsk* m_btnMsk = nullptr;
    PlayerView* m_playerView = nullptr;
};

} // namespace shw
