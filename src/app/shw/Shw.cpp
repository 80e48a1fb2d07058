#include "app/shw/Shw.h"

#include "app/_loading/Loading.h"
#include "app/App.h"
#include "app/Pth.h"
#include "app/shw/Bar.h"
#include "app/shw/Bdy.h"
#include "app/shw/BtnMsk.h"
#include "app/shw/BtnPly.h"
#include "app/shw/BtnSpd.h"
#include "app/shw/Ftr.h"
#include "app/shw/Player.h"
#include "app/shw/PlayerView.h"
#include "ast/Anm.h"
#include "ast/Dta.h"
#include "ast/Evt.h"
#include "ast/Nws.h"
#include "ast/Sel.h"
#include "ast/Services.h"
#include "platform/FileLoader.h"
#include "platform/Log.h"
#include "platform/SvgArt.h"

namespace shw {

namespace {
// The files only this screen needs, in the order they are loaded.
constexpr const char* DATA_FILES[] = {"pge/shw/txt.xml", "qrnTxtAr.txt", "qrnTxtFa.txt",
                                      "qrnTxtEn.txt"};
constexpr int DATA_FILE_COUNT = 4;

QStringList* textField(int step) {
    switch (step) {
    case 1:
        return &Dta::qrnTxtAr;
    case 2:
        return &Dta::qrnTxtFa;
    case 3:
        return &Dta::qrnTxtEn;
    default:
        return nullptr;
    }
}

bool loaded(int step) {
    if (step == 0)
        return Dta::shw.text(QStringLiteral("exist")) == QLatin1String("yes");
    return !textField(step)->isEmpty();
}

// The footer's row; the tiles behind the buttons share the buttons' slots.
constexpr qreal SLOT_Y = 957;
} // namespace

Shw::Shw(Services& services)
    : Screen(QStringLiteral("shw"), services)
    , m_player(services.player()) {
    build();
}

void Shw::build() {
    auto art = [this](const QString& name, const QString& file, QSizeF size, QPointF pos) {
        add(new SvgArt(file, size), name, pos);
    };
    art(QStringLiteral("g101"), QStringLiteral("shw_page.svg"), {576, 790}, {12, 108});
    art(QStringLiteral("m109"), QStringLiteral("shw_rule_l.svg"), {270, 14}, {26, 901});
    art(QStringLiteral("m110"), QStringLiteral("shw_rule_r.svg"), {270, 14}, {304, 901});
    art(QStringLiteral("m105"), QStringLiteral("shw_cartouche.svg"), {572, 88}, {14, 12});
    art(QStringLiteral("m105_2"), QStringLiteral("shw_crown.svg"), {90, 24}, {255, 1});
    art(QStringLiteral("m107"), QStringLiteral("shw_rosette.svg"), {30, 30}, {5, 41});
    art(QStringLiteral("m108"), QStringLiteral("shw_rosette.svg"), {30, 30}, {565, 41});
    for (int i = 0; i < BtnMsk::SLOTS; ++i)
        art(QStringLiteral("g12%1").arg(i), QStringLiteral("shw_tile.svg"), {78, 78},
            {BtnMsk::slotX(i) - 39, SLOT_Y - 39});

    auto* bdy = add(new Bdy(m_player), QStringLiteral("bdy"));
    // The page's rim over the text board: text scrolled to the board's edge passes under the
    // frame's lines and corner pieces instead of being painted across them. It goes where the
    // page goes (the entry animation moves the page).
    Node* page = child(QStringLiteral("g101"));
    auto* rim = new SvgArt(QStringLiteral("shw_page_rim.svg"), page->size());
    add(rim, QStringLiteral("g101Rim"), page->pos());
    connect(page, &QGraphicsObject::yChanged, rim, [page, rim] { rim->setPos(page->pos()); });
    connect(page, &QGraphicsObject::xChanged, rim, [page, rim] { rim->setPos(page->pos()); });
    connect(page, &QGraphicsObject::opacityChanged, rim,
            [page, rim] { rim->setOpacity(page->opacity()); });
    connect(page, &QGraphicsObject::visibleChanged, rim,
            [page, rim] { rim->setVisible(page->isVisible()); });
    // The medallion at the page's top edge lies over the rim.
    art(QStringLiteral("m111"), QStringLiteral("shw_medallion.svg"), {60, 22}, {270, 98});
    add(new Ftr(m_player), QStringLiteral("ftr"), {0, SLOT_Y - 32});
    add(new BtnMsk(), QStringLiteral("btnMsk"));

    auto* player = bdy->child<Player>(QStringLiteral("player"));
    PlayerView::Parts parts{bdy,
                            player->cover(),
                            player->bar(),
                            player->bar()->sld(),
                            child<BtnPly>(QStringLiteral("btnPly")),
                            child<BtnSpd>(QStringLiteral("btnSpd")),
                            {child(QStringLiteral("m107")), child(QStringLiteral("m108"))}};
    m_playerView = new PlayerView(m_player, parts, this);
}

Shw* Shw::current() {
    return qobject_cast<Shw*>(Pth::thsPge());
}

void Shw::entered() {
    m_player.setReading(true);
    setVisible(false);
    loadNext();
}

void Shw::loadNext() {
    if (m_gone)
        return;
    // The files still missing are read one after another by one loader, without a hop through
    // the UI thread between them.
    QVector<int> steps;
    for (int step = 0; step < DATA_FILE_COUNT; ++step) {
        if (!loaded(step))
            steps.append(step);
    }
    if (steps.isEmpty()) {
        born();
        return;
    }
    m_loader = new FileLoader(objectName(), this);
    for (int step : steps)
        Dta::queue(*m_loader, QLatin1String(DATA_FILES[step]), QLatin1String(DATA_FILES[step]));
    FileLoader* loader = m_loader;
    connect(loader, &FileLoader::completed, this, [this, loader, steps] { stored(loader, steps); });
    m_loader->start();
    // The UI thread would only wait for the files: it draws the artwork meanwhile.
    SvgArt::prerender(this);
}

void Shw::stored(FileLoader* loader, const QVector<int>& steps) {
    for (int step : steps) {
        const QString file = QLatin1String(DATA_FILES[step]);
        if (loader->failures().contains(file)) {
            // Neither copy could be read: the page then stays empty; the user can still go back
            // to the home screen.
            MLOG << "Read ERR! " << file << ": " << loader->failures().value(file);
        } else if (step == 0) {
            Dta::shw = loader->xml(file);
        } else {
            *textField(step) = loader->pieces(file);
        }
    }
    loader->deleteLater();
    if (!m_gone)
        born();
}

void Shw::born() {
    if (Pth::app)
        Pth::app->loading()->hide();
    setVisible(true);
    // Listen first: an animation of no duration reports at once.
    m_anmDone = Evt::e.listen(Evt::PAGE_ANIM_DONE, this, [this] { onAnmDone(); });
    Anm::pgeShw();
}

void Shw::onAnmDone() {
    m_anmDone.remove();
    if (m_gone)
        return;
    init();
    activate();
    Nws::download();
    Anm::SHW = 0;
    emit live();
}

void Shw::init() {
    if (Sel::chpNum == 0)
        Sel::chpNum = 1;
    if (Sel::pgeNum == 0)
        Sel::pgeNum = 1;
    child<Bdy>(QStringLiteral("bdy"))->init();
    child<Ftr>(QStringLiteral("ftr"))->init();
    child<BtnMsk>(QStringLiteral("btnMsk"))->setTouchBlind(true);
    m_playerView->attach();
}

void Shw::update() {
    child<Bdy>(QStringLiteral("bdy"))->update();
    child<Ftr>(QStringLiteral("ftr"))->update();
}

void Shw::activate() {
    child<Bdy>(QStringLiteral("bdy"))->activate();
    child<Ftr>(QStringLiteral("ftr"))->activate();
    m_live = true;
}

void Shw::deactivate() {
    m_live = false;
    child<Bdy>(QStringLiteral("bdy"))->deactivate();
    child<Ftr>(QStringLiteral("ftr"))->deactivate();
}

void Shw::leaving() {
    m_gone = true;
    m_anmDone.remove();
    m_playerView->detach();
    m_player.setReading(false);
    deactivate();
}

} // namespace shw
