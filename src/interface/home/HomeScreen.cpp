/*
 * Builds the home screen and takes it from hidden to usable in a fixed order. entered() runs the
 * load chain, with loadStep() and loadedStep() calling on each other until no file is left;
 * birth() then shows the screen and starts the entry animation, whose end calls onAnimDone() to
 * set up and activate the parts. m_live holds from then until leaving() and lets the news tag's
 * changes reach the overlay. m_gone is set in leaving() and not cleared here, so loads, animations
 * and news offers that finish later are ignored.
 */
#include "interface/home/HomeScreen.h"

#include "interface/search/ToolKeys.h"

#include "interface/home/Body.h"
#include "interface/home/Footer.h"
#include "interface/home/Header.h"
#include "interface/home/NewsButton.h"
#include "interface/home/NewsTag.h"
#include "interface/home/PageSelector.h"
#include "interface/loading/LoadingCover.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Shell.h"
#include "platform/Backdrop.h"
#include "platform/FileLoader.h"
#include "platform/Log.h"
#include "platform/SvgArt.h"
#include "platform/Timeline.h"
#include "services/Language.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace Home {

namespace {
// Must match the length of CHAIN and the cases in needed() and loadedStep(), whose default branch
// stands for the last step, 3.
constexpr int STEPS = 4;

// The chain of the first entry, one file per queue, in this order.
constexpr const char* CHAIN[STEPS] = {"pge/hme/txt.xml", "qrnChp.xml", "sel1Fa.txt", "sel1En.txt"};

// Tells whether a step's data is still absent: the XML sets count as loaded when their "exist"
// text is "yes", the two piece lists when they are not empty.
bool needed(const DataSet& data, int step) {
    switch (step) {
    case 0:
        return data.hme.text(QStringLiteral("exist")) != QLatin1String("yes");
    case 1:
        return data.qrnChp.text(QStringLiteral("exist")) != QLatin1String("yes");
    case 2:
        return data.sel1Fa.isEmpty();
    default:
        return data.sel1En.isEmpty();
    }
}
} // namespace

HomeScreen::HomeScreen(Services& services)
    : Screen(QStringLiteral("hme"), services) {
    // Siblings of equal z paint in the order they are added, so the decor goes in before the
    // header, body and footer that lie on it.
    buildDecor();
    m_header = add(new Header(), QStringLiteral("hdr"));
    // The news button's socket holds an ornament of its own while the button is away.
    Node* socket = static_cast<Node*>(m_parts.medalRight);
    Node* ornament = socket->add(new SvgArt(QStringLiteral("hme_socket_orn.svg"), {50, 50}),
                                 QStringLiteral("orn"), {25, 25});
    Node* news = m_header->newsButton();
    ornament->setVisible(!news->isVisible());
    connect(news, &QGraphicsObject::visibleChanged, ornament,
            [ornament, news] { ornament->setVisible(!news->isVisible()); });
    m_body = add(new Body(), QStringLiteral("bdy"), {0, 170});
    m_footer = add(new Footer(), QStringLiteral("ftr"), {0, 850});
    m_tools = add(new ToolKeys(ToolKeys::Home), QStringLiteral("tools"));
    m_parts.header = m_header;
    m_parts.body = m_body;
    m_parts.footer = m_footer;
    m_parts.selector = m_body->selector();
    // The list's frame is painted after the header, which lies clear of it.
    m_fixedArt << m_body->frameArt();
    m_newsTag = add(new NewsTag(), QStringLiteral("nwsCvr"), {380, 116});
    // Until the entry has ended the overlay stays uncomposed, because the animation still moves
    // the ornament it would picture; hence the m_live test.
    connect(m_newsTag, &QGraphicsObject::visibleChanged, this, [this] {
        if (m_live)
            composeOverlay();
    });
    buildMask();
    // An announcement fetched while the screen is up is offered at once.
    connect(&services.news(), &NewsFeed::offerChanged, this, [this] {
        if (!m_gone)
            updateNews();
    });
}

// Pieces made with art() also join m_fixedArt, which onAnimDone() turns into one picture under the
// rows. The overlay and the frame ornament are added directly because they belong above the rows.
void HomeScreen::buildDecor() {
    m_backdrop = add(new Backdrop({600, 1000}), QStringLiteral("backdrop"));
    auto art = [this](const char* file, QSizeF size, const char* name, QPointF pos) {
        auto* piece = add(new SvgArt(QLatin1String(file), size), QLatin1String(name), pos);
        m_fixedArt << piece;
        return piece;
    };
    EntryAnimations::Frame& frame = m_parts.frame;
    art("hme_bg.svg", {600, 1000}, "bg", {0, 0});
    m_parts.headerArt = art("hme_hdr.svg", {600, 150}, "m106", {0, 0});
    frame.titleOrnament = art("hme_ttl_orn.svg", {600, 60}, "m107", {0, 32});
    m_parts.medalLeft = art("hme_medal.svg", {100, 100}, "m101", {12, 12});
    m_parts.medalRight = art("hme_medal.svg", {100, 100}, "m102", {488, 12});
    frame.ruleLeft = art("hme_rule_l.svg", {250, 20}, "m109", {50, 147});
    frame.ruleRight = art("hme_rule_r.svg", {250, 20}, "m110", {300, 147});
    m_parts.sideLeft = art("hme_side_l.svg", {22, 678}, "m104", {0, 170});
    m_parts.sideRight = art("hme_side_r.svg", {22, 678}, "m103", {578, 170});
    frame.selectorArt = art("hme_sel.svg", {560, 80}, "m111", {20, 768});
    m_parts.footerArt = art("hme_ftr.svg", {600, 150}, "m105", {0, 850});
    // The tile centres repeat those in Footer.cpp: 62 - 46 = 16, plus half of 92, is 62 again.
    // Vertically 864 + 46 = 910 is also the middle of the 120 high OK tile at 850.
    frame.tiles[0] = art("hme_tile.svg", {92, 92}, "g120", {62 - 46, 864});
    frame.tiles[1] = art("hme_tile.svg", {92, 92}, "g121", {181 - 46, 864});
    frame.tiles[2] = art("hme_tile_ok.svg", {120, 120}, "g122", {300 - 60, 850});
    frame.tiles[3] = art("hme_tile.svg", {92, 92}, "g123", {419 - 46, 864});
    frame.tiles[4] = art("hme_tile.svg", {92, 92}, "g124", {538 - 46, 864});
    // Corner rosettes stand over the list's frame.
    // The edge moves up to the ornaments' place in the painting order: only the news tag,
    // painted between them, lies over the edge, and the overlay is released while it shows.
    m_overlay = add(new Backdrop({600, 1000}), QStringLiteral("overlay"));
    m_overlay->setZValue(1);
    frame.frameOrnament = add(new SvgArt(QStringLiteral("hme_frame_orn.svg"), {560, 590}),
                              QStringLiteral("m108"), {20, 170});
    frame.frameOrnament->setZValue(1);
}

// One full-size layer at z 10 holds a glow for each button, registered as a state under a name
// such as "btnPge" that the button itself carries; "none" has no glow.
void HomeScreen::buildMask() {
    m_pressLook = add(new Node(), QStringLiteral("btnMsk"));
    m_pressLook->setSize({600, 1000});
    m_pressLook->setZValue(10);
    m_pressLook->addState(QStringLiteral("none"));
    auto glow = [this](const char* state, const char* file, QRectF box) {
        auto* look = new SvgArt(QLatin1String(file), box.size(), m_pressLook);
        look->setPos(box.topLeft());
        m_pressLook->addState(QLatin1String(state), look);
    };
    glow("btnL", "art_glow.svg", {15, 758, 100, 100});
    glow("btnR", "art_glow.svg", {485, 758, 100, 100});
    glow("txtMc", "art_glow_bar.svg", {100, 770, 400, 76});
    glow("btnStn", "art_glow.svg", {62 - 65, 845, 130, 130});
    glow("btnPge", "art_glow.svg", {181 - 65, 845, 130, 130});
    glow("btnOk", "art_glow.svg", {300 - 78, 832, 156, 156});
    glow("btnVer", "art_glow.svg", {419 - 65, 845, 130, 130});
    glow("btnAbt", "art_glow.svg", {538 - 65, 845, 130, 130});
    glow("btnLng", "art_glow.svg", {-3, -3, 130, 130});
}

void HomeScreen::entered() {
    if (m_entered)
        return;
    m_entered = true;
    setVisible(false);
    loadStep(0);
}

// Loads the first step from `step` on whose data is missing, or goes to birth() when none is. With
// only qrnChp.xml missing, step 0 is passed over, step 1 is loaded, and loadedStep() resumes at 2,
// which runs through to 4 and ends the chain.
void HomeScreen::loadStep(int step) {
    while (step < STEPS && !needed(services().data(), step))
        ++step;
    if (step == STEPS) {
        birth();
        return;
    }
    const QString file = QLatin1String(CHAIN[step]);
    auto* loader = new FileLoader(QStringLiteral("hme") + QString::number(step), this);
    m_loader = loader;
    DataSet::queue(*loader, file, file);
    connect(loader, &FileLoader::completed, this,
            [this, step, loader] { loadedStep(step, loader); });
    loader->start();
}

void HomeScreen::loadedStep(int step, FileLoader* loader) {
    // This runs inside the loader's own signal, so deletion waits for the event loop, and the
    // loader can still be read below.
    loader->deleteLater();
    if (m_gone)
        return;
    const QString file = QLatin1String(CHAIN[step]);
    if (!loader->failures().isEmpty()) {
        // Neither copy could be read: the screen still comes up, with that file's texts empty.
        MLOG << "Read ERR! " << file << ": the home screen comes up without it";
        // Nothing is stored for this step, so going on from `step` itself would find it needed
        // again and load the same file without end.
        loadStep(step + 1);
        return;
    }
    DataSet& data = services().data();
    switch (step) {
    case 0:
        data.hme = loader->xml(file);
        break;
    case 1:
        data.qrnChp = loader->xml(file);
        break;
    case 2:
        data.sel1Fa = loader->pieces(file);
        break;
    default:
        data.sel1En = loader->pieces(file);
        break;
    }
    loadStep(step + 1);
}

void HomeScreen::birth() {
    if (m_gone)
        return;
    if (app())
        app()->loading()->disappear();
    setVisible(true);
    // The rows rise with the body instead of an empty frame; they take presses only after init.
    m_body->showRows();
    const EntryDurations* durations = EntryDurations::of(this);
    Timeline* entry =
        EntryAnimations::home(this, m_parts, durations ? durations->home : EntryDurations::FIRST);
    // Connected before start(), so that even an entry of length 0 cannot end unheard.
    connect(entry, &Timeline::finished, this, &HomeScreen::onAnimDone);
    entry->start();
}

void HomeScreen::onAnimDone() {
    if (m_gone)
        return;
    // init() comes first because it brings the saved position into range before the parts are set
    // up from it and take presses.
    init();
    activate();
    updateNews();
    if (EntryDurations* durations = EntryDurations::of(this))
        durations->home = 0;
    // At rest the fixed art under the list is one picture, so a scroll paints the rows and
    // little else; the entry and exit animations move its pieces one by one.
    m_backdrop->compose(m_fixedArt);
    // A news tag that came up while this was false went unheard by the constructor's handler, so
    // the overlay is settled once here.
    m_live = true;
    composeOverlay();
    emit live();
}

void HomeScreen::composeOverlay() {
    if (m_newsTag->isVisible())
        m_overlay->release();
    else
        m_overlay->compose({m_body->edgeArt(), static_cast<SvgArt*>(m_parts.frame.frameOrnament)});
}

void HomeScreen::init() {
    // A damaged last-position file must not point past the chapter tables.
    Selection& selection = services().selection();
    // The || stops at a chapter over 114, so the page table is not asked about it, and chapter 0
    // is looked up as 1. Chapter 200 page 5 becomes 1:1, while a page past the end of chapter 5
    // becomes 5:1.
    if (selection.chapter > 114 ||
        int(selection.page) >
            QuranPages::chapterPages(services().data(), qMax(1, int(selection.chapter)))) {
        MLOG << "Read ERR! last position " << selection.chapter << ":" << selection.page
             << " is out of range";
        if (selection.chapter > 114)
            selection.chapter = 1;
        selection.page = 1;
    }
    if (services().selection().chapter == 0)
        services().selection().chapter = 1;
    if (services().selection().page == 0)
        services().selection().page = 1;
    m_header->init();
    m_body->init();
    m_footer->init();
    services().updater().check();
    // The layer spans the whole screen at z 10, so presses have to pass through it to the buttons
    // beneath.
    m_pressLook->setTouchBlind(true);
}

void HomeScreen::update(bool movY) {
    m_header->update();
    m_body->update(movY);
    m_footer->update();
    // An offered announcement keeps its tag in the language of the screen.
    if (m_newsTag->isVisible())
        m_newsTag->setLanguage();
}

void HomeScreen::activate() {
    m_header->activate();
    m_body->activate();
    m_footer->activate();
    m_tools->activate();
}

void HomeScreen::deactivate() {
    m_header->deactivate();
    m_body->deactivate();
    m_footer->deactivate();
    m_tools->deactivate();
}

// Repeated offers are harmless: reveal() returns at once when the button is already visible.
void HomeScreen::updateNews() {
    if (services().news().shouldShow())
        m_header->newsButton()->reveal();
}

// The flags change before deactivate(), which can hide the news tag: with m_live still true, that
// change would compose the overlay again just after its release. Both pictures are given up so
// that the exit animation can move the separate pieces.
void HomeScreen::leaving() {
    m_gone = true;
    m_live = false;
    m_backdrop->release();
    m_overlay->release();
    deactivate();
}

} // namespace Home
