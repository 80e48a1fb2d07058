#include "interface/reading/ReadingScreen.h"

#include "interface/reading/PageSelector.h"
#include "interface/search/ToolKeys.h"

#include "interface/loading/LoadingCover.h"
#include "interface/reading/Body.h"
#include "interface/reading/Footer.h"
#include "interface/reading/PlayButton.h"
#include "interface/reading/Player.h"
#include "interface/reading/PlayerView.h"
#include "interface/reading/PressLook.h"
#include "interface/reading/SeekBar.h"
#include "interface/reading/SeekFill.h"
#include "interface/reading/SpeedButton.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Shell.h"
#include "platform/Backdrop.h"
#include "platform/FileLoader.h"
#include "platform/Log.h"
#include "platform/SvgArt.h"
#include "platform/Timeline.h"
#include "services/Recitation.h"
#include "services/Selection.h"
#include "services/Services.h"

namespace Reading {

namespace {
// The files only this screen needs, in the order they are loaded.
constexpr const char* DATA_FILES[] = {"pge/shw/txt.xml", "qrnTxtAr.txt", "qrnTxtFa.txt",
                                      "qrnTxtEn.txt"};
constexpr int DATA_FILE_COUNT = 4;

QStringList* textField(DataSet& data, int step) {
    switch (step) {
    case 1:
        return &data.qrnTxtAr;
    case 2:
        return &data.qrnTxtFa;
    case 3:
        return &data.qrnTxtEn;
    default:
        return nullptr;
    }
}

bool loaded(DataSet& data, int step) {
    if (step == 0)
        return data.shw.text(QStringLiteral("exist")) == QLatin1String("yes");
    return !textField(data, step)->isEmpty();
}

// The footer's row; the tiles behind the buttons share the buttons' slots.
constexpr qreal SLOT_Y = 957;
} // namespace

ReadingScreen::ReadingScreen(Services& services)
    : Screen(QStringLiteral("shw"), services)
    , m_player(services.player()) {
    build();
}

void ReadingScreen::build() {
    auto art = [this](const QString& name, const QString& file, QSizeF size, QPointF pos) {
        return add(new SvgArt(file, size), name, pos);
    };
    EntryAnimations::Frame& frame = m_parts.frame;
    SvgArt* page =
        art(QStringLiteral("g101"), QStringLiteral("shw_page.svg"), {576, 790}, {12, 108});
    m_parts.page = page;
    frame.ruleLeft =
        art(QStringLiteral("m109"), QStringLiteral("shw_rule_l.svg"), {270, 14}, {26, 901});
    frame.ruleRight =
        art(QStringLiteral("m110"), QStringLiteral("shw_rule_r.svg"), {270, 14}, {304, 901});
    m_parts.footerArt =
        art(QStringLiteral("m105"), QStringLiteral("shw_cartouche.svg"), {572, 88}, {14, 12});
    m_parts.footerArtTop =
        art(QStringLiteral("m105_2"), QStringLiteral("shw_crown.svg"), {90, 24}, {255, 1});
    frame.titleOrnament =
        art(QStringLiteral("m107"), QStringLiteral("shw_rosette.svg"), {30, 30}, {5, 41});
    frame.frameOrnament =
        art(QStringLiteral("m108"), QStringLiteral("shw_rosette.svg"), {30, 30}, {565, 41});
    for (int i = 0; i < PressLook::SLOTS; ++i)
        frame.tiles[i] = art(QStringLiteral("g12%1").arg(i), QStringLiteral("shw_tile.svg"),
                             {78, 78}, {PressLook::slotX(i) - 39, SLOT_Y - 39});

    m_body = add(new Body(services().settings(), m_player), QStringLiteral("bdy"));
    m_parts.selector = m_body->selector();
    // The page's rim over the text board: text scrolled to the board's edge passes under the
    // frame's lines and corner pieces instead of being painted across them. It goes where the
    // page goes (the entry animation moves the page).
    m_overlay = add(new Backdrop({600, 1000}), QStringLiteral("overlay"));
    auto* rim = new SvgArt(QStringLiteral("shw_page_rim.svg"), page->size());
    add(rim, QStringLiteral("g101Rim"), page->pos());
    connect(page, &QGraphicsObject::yChanged, rim, [page, rim] { rim->setPos(page->pos()); });
    connect(page, &QGraphicsObject::xChanged, rim, [page, rim] { rim->setPos(page->pos()); });
    connect(page, &QGraphicsObject::opacityChanged, rim,
            [page, rim] { rim->setOpacity(page->opacity()); });
    connect(page, &QGraphicsObject::visibleChanged, rim,
            [page, rim] { rim->setVisible(page->isVisible()); });
    // The medallion at the page's top edge lies over the rim.
    frame.selectorArt =
        art(QStringLiteral("m111"), QStringLiteral("shw_medallion.svg"), {60, 22}, {270, 98});
    m_overlayArt = {rim, static_cast<SvgArt*>(frame.selectorArt)};
    m_footer = add(new Footer(m_player), QStringLiteral("ftr"), {0, SLOT_Y - 32});
    m_parts.footer = m_footer;
    m_pressLook = add(new PressLook(), QStringLiteral("btnMsk"));
    m_tools = add(new ToolKeys(ToolKeys::Reading), QStringLiteral("tools"));

    auto* player = m_body->child<Player>(QStringLiteral("player"));
    connect(player, &QGraphicsObject::visibleChanged, m_tools,
            [this, player] { m_tools->setPlayerOpen(player->isVisible()); });
    PlayerView::Parts parts{m_body,
                            player->cover(),
                            player->bar(),
                            player->bar()->sld(),
                            child<PlayButton>(QStringLiteral("btnPly")),
                            child<SpeedButton>(QStringLiteral("btnSpd")),
                            {child(QStringLiteral("m107")), child(QStringLiteral("m108"))}};
    m_playerView = new PlayerView(m_player, parts, this);
}

ReadingScreen* ReadingScreen::current(const QGraphicsItem* part) {
    auto* screen = qobject_cast<ReadingScreen*>(Screen::of(part));
    return screen && screen->app() && screen->app()->current() == screen ? screen : nullptr;
}

void ReadingScreen::entered() {
    m_player.setReading(true);
    setVisible(false);
    loadNext();
}

void ReadingScreen::loadNext() {
    if (m_gone)
        return;
    // The files still missing are read one after another by one loader, without a hop through
    // the UI thread between them.
    QVector<int> steps;
    for (int step = 0; step < DATA_FILE_COUNT; ++step) {
        if (!loaded(services().data(), step))
            steps.append(step);
    }
    if (steps.isEmpty()) {
        born();
        return;
    }
    m_loader = new FileLoader(objectName(), this);
    for (int step : steps)
        DataSet::queue(*m_loader, QLatin1String(DATA_FILES[step]), QLatin1String(DATA_FILES[step]),
                       services().data().chpPgeVer);
    FileLoader* loader = m_loader;
    connect(loader, &FileLoader::completed, this, [this, loader, steps] { stored(loader, steps); });
    m_loader->start();
    // The UI thread would only wait for the files: it draws the artwork meanwhile.
    SvgArt::prerender(this);
}

void ReadingScreen::stored(FileLoader* loader, const QVector<int>& steps) {
    for (int step : steps) {
        const QString file = QLatin1String(DATA_FILES[step]);
        if (loader->failures().contains(file)) {
            // Neither copy could be read: the page then stays empty; the user can still go back
            // to the home screen.
            MLOG << "Read ERR! " << file << ": " << loader->failures().value(file);
        } else if (step == 0) {
            services().data().shw = loader->xml(file);
        } else {
            *textField(services().data(), step) = loader->pieces(file);
        }
    }
    loader->deleteLater();
    if (!m_gone)
        born();
}

void ReadingScreen::born() {
    if (app())
        app()->loading()->disappear();
    setVisible(true);
    // Connected before it starts: an animation of no duration ends inside start().
    const EntryDurations* durations = EntryDurations::of(this);
    Timeline* entry = EntryAnimations::reading(
        this, m_parts, durations ? durations->reading : EntryDurations::FIRST);
    connect(entry, &Timeline::finished, this, &ReadingScreen::onEntryDone);
    entry->start();
}

void ReadingScreen::onEntryDone() {
    if (m_gone)
        return;
    init();
    activate();
    services().news().download();
    if (EntryDurations* durations = EntryDurations::of(this))
        durations->reading = 0;
    // At rest the page's rim and medallion over the text are composed, their clear tiles
    // dropped, so a step or scroll of the text blends no rim over the lines; the entry
    // animation moves the pieces one by one. The art under the text stays piece by piece: the
    // page does not cover the cartouche and tiles, so composed it would only be a tiled copy of
    // the page's own picture, held twice.
    m_overlay->compose(m_overlayArt);
    emit live();
}

void ReadingScreen::init() {
    Selection& selection = services().selection();
    if (selection.chapter == 0)
        selection.chapter = 1;
    if (selection.page == 0)
        selection.page = 1;
    m_body->init();
    m_footer->init();
    m_pressLook->setTouchBlind(true);
    m_playerView->attach();
    m_tools->update();
}

void ReadingScreen::update() {
    m_body->update();
    m_footer->update();
    m_tools->update();
}

void ReadingScreen::activate() {
    m_body->activate();
    m_footer->activate();
    m_tools->activate();
    m_live = true;
}

void ReadingScreen::deactivate() {
    m_live = false;
    m_body->deactivate();
    m_footer->deactivate();
    m_tools->deactivate();
}

void ReadingScreen::leaving() {
    m_gone = true;
    m_playerView->detach();
    m_player.setReading(false);
    m_overlay->release();
    deactivate();
}

} // namespace Reading
