#pragma once

#include "app/Anm.h"
#include "app/Screen.h"

#include <QPointer>

class FileLoader;

namespace hme {

class Bdy;
class Ftr;
class Hdr;
class NwsCvr;

// The home screen: the chapter list, the chapter-page selector and the doors to the reading
// screen and the panels. It loads its data files on its first entry in a run, plays its entry
// animation, and comes alive when that has ended.
class Hme : public Screen {
    Q_OBJECT
public:
    explicit Hme(Services& services);

    void entered() override;
    void leaving() override;

    void init() override;
    void update() override { update(false); }
    void update(bool movY);
    void activate() override;
    void deactivate() override;
    void updateNews();

    bool isLive() const { return m_live; }
    Bdy* bdy() const { return m_bdy; }
    Ftr* ftr() const { return m_ftr; }
    NwsCvr* newsCover() const { return m_nwsCvr; }

signals:
    // Init and activate have run: the controls take presses.
    void live();

private:
    void buildDecor();
    void buildMask();
    void loadStep(int step);
    void loadedStep(int step, FileLoader* loader);
    void birth();
    void onAnimDone();

    Hdr* m_hdr = nullptr;
    Bdy* m_bdy = nullptr;
    Ftr* m_ftr = nullptr;
    Node* m_btnMsk = nullptr;
    NwsCvr* m_nwsCvr = nullptr;
    QPointer<FileLoader> m_loader;
    Anm::HomeParts m_parts;
    bool m_entered = false;
    bool m_live = false;
    bool m_gone = false;
};

} // namespace hme
