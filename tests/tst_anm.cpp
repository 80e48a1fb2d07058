/*
 * Checks the entry animations of two screens and four panels, and the button wobble, against Node
 * trees built by hand. A test picks a Kind; stage() builds that layout in a new Screen, play()
 * collects the parts by path and starts the entry, and m_done counts endings. Timing tests mostly
 * pause the Timeline and set its time by hand, so results don't hang on the machine's speed.
 * Resting places must be read before play(), since the entry moves parts away from them. Schedules
 * are written in units of d, the entry's duration from the shell's EntryDurations, 0.44 s at
 * first.
 */
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "platform/Timeline.h"
#include "services/Services.h"

#include <QtTest>

#include <functional>

namespace {
struct Rest {
    // In the parent's coordinates, as pos() gives it, so a part inside bdy does not share its
    // frame with extent.
    QPointF pos;
    QRectF extent; // in the screen's or panel's coordinates
};

// Stand-in layouts: every part the animation names, placed where a layout could put it.
struct Layout {
    QList<std::pair<QString, QRectF>> parts; // path, rectangle in the parent's coordinates
};

Layout homeLayout() {
    Layout l;
    // A parent has to come before its children, because build() looks it up among the nodes
    // already made: bdy before bdy/selPge. The whole picture fits a screen 600 wide and 1000 high,
    // the edges the waiting tests measure against.
    l.parts = {{"hdr", {0, 0, 600, 120}},           {"bdy", {0, 120, 600, 700}},
               {"bdy/selPge", {50, 560, 500, 100}}, {"ftr", {0, 860, 600, 140}},
               {"m101", {40, 10, 80, 80}},          {"m102", {480, 10, 80, 80}},
               {"m103", {400, 200, 150, 40}},       {"m104", {50, 300, 150, 40}},
               {"m105", {0, 900, 600, 100}},        {"m106", {300, 150, 200, 40}},
               {"m107", {10, 400, 30, 300}},        {"m108", {560, 400, 30, 300}},
               {"m111", {100, 830, 400, 10}},       {"m109", {20, 820, 100, 20}},
               {"m110", {480, 820, 100, 20}}};
    // Five tiles at x = 20, 140, 260, 380 and 500, each 92 wide, so the last ends at 592, just
    // inside the right edge.
    for (int i = 0; i < 5; ++i)
        l.parts.append({QString("g12%1").arg(i), {20.0 + 120 * i, 880, 92, 92}});
    return l;
}

Layout readingLayout() {
    Layout l;
    // Here bdy sits at the origin, so the coordinates of bdy/selPge are the same in bdy and on the
    // screen, unlike in the home layout.
    l.parts = {{"bdy", {0, 0, 600, 860}},     {"bdy/selPge", {50, 20, 500, 80}},
               {"ftr", {0, 860, 600, 140}},   {"g101", {0, 100, 600, 700}},
               {"m105", {0, 800, 600, 60}},   {"m105_2", {0, 0, 600, 30}},
               {"m107", {10, 400, 30, 300}},  {"m108", {560, 400, 30, 300}},
               {"m111", {100, 830, 400, 10}}, {"m109", {20, 820, 100, 20}},
               {"m110", {480, 820, 100, 20}}};
    for (int i = 0; i < 5; ++i)
        l.parts.append({QString("g12%1").arg(i), {50.0 + 100 * i, 780, 60, 60}});
    return l;
}

// Takes the layout by value and hands back the longer copy, so a panel's layout can end with this
// call. The three parts are the ones bandsOf() looks up.
Layout bands(Layout l) {
    l.parts.append({"m112", {400, 100, 200, 800}});
    l.parts.append({"m113", {0, 100, 200, 800}});
    l.parts.append({"m114", {150, 50, 300, 900}});
    return l;
}

// The position of tile g5, which is its top left corner and not its middle: the tile covers x 250
// to 370 and y 480 to 590. The other digits from 1 to 9 are placed relative to it.
constexpr QPointF KBD_CENTRE{250, 480};

// Twelve names, used both to lay the keys out and to collect them, so the two lists can't drift
// apart.
QStringList keypadKeys() {
    QStringList keys;
    for (int digit = 0; digit <= 9; ++digit)
        keys << QString("btn%1").arg(digit);
    return keys << "btnClr"
                << "btnOk";
}

Layout keypadLayout() {
    Layout l;
    l.parts.append({"gBck", {0, 0, 600, 1000}});
    for (int digit = 1; digit <= 9; ++digit) {
        // The offset comes from the animation code itself, so every tile rests just where the
        // entry will send it and none is reported as off the grid. The numbers of the grid are
        // checked separately, against literals, in keypadTilesFlyOutInTurn().
        const QPointF at = KBD_CENTRE + EntryAnimations::keypadTileOffset(digit);
        l.parts.append({QString("g%1").arg(digit), {at, QSizeF(120, 110)}});
    }
    l.parts.append({"g0", {250, 750, 120, 110}});
    l.parts.append({"gClr", {393, 750, 120, 110}});
    l.parts.append({"gRes", {100, 180, 400, 100}});
    // All keys share one place; the schedule row for them watches opacity, so where they lie does
    // not matter.
    for (const QString& key : keypadKeys())
        l.parts.append({key, {0, 0, 100, 100}});
    return bands(l);
}

Layout settingsLayout() {
    Layout l;
    // Rows start at y = 150, 300, 450 and 600, each 100 high, and each bar begins exactly at the
    // bottom of its row, the first at 250.
    for (int i = 1; i <= 4; ++i) {
        l.parts.append({QString("st%1").arg(i), {50, 150.0 * i, 500, 100}});
        l.parts.append({QString("bar%1").arg(i), {50, 150.0 * i + 100, 500, 8}});
    }
    l.parts.append({"content", {0, 0, 600, 800}});
    l.parts.append({"btnOk", {250, 850, 100, 100}});
    return bands(l);
}

Layout aboutLayout() {
    Layout l;
    l.parts = {{"photo", {150, 150, 300, 300}},
               {"btnOk", {250, 850, 100, 100}},
               {"btnWeb", {100, 700, 150, 60}},
               {"btnEml", {350, 700, 150, 60}}};
    return bands(l);
}

Layout newsLayout() {
    Layout l;
    l.parts = {{"btnOk", {250, 850, 100, 100}}};
    return bands(l);
}

void build(Node* root, const Layout& layout) {
    for (const auto& [path, rect] : layout.parts) {
        // Without a slash this is -1, so mid(0) keeps the whole path as the name and the part goes
        // under root. For bdy/selPge it is 3: the parent is bdy and the name selPge.
        const int slash = path.lastIndexOf('/');
        Node* parent = slash < 0 ? root : root->child(path.left(slash));
        auto* node = parent->add(new Node, path.mid(slash + 1), rect.topLeft());
        node->setSize(rect.size());
    }
}

// For parts a test can't do without: a missing one ends the whole test program through qFatal,
// naming the path, rather than passing null on. Use maybe() where a part may have been left out.
QGraphicsObject* at(QGraphicsObject* root, const QString& path) {
    QGraphicsObject* part = Timeline::find(root, path);
    if (!part)
        qFatal("stand-in lacks %s", qPrintable(path));
    return part;
}

// The stand-in's part, or null when the stand-in leaves it out.
QGraphicsObject* maybe(QGraphicsObject* root, const QString& path) {
    return Timeline::find(root, path);
}

// Home and reading layouts use the same names for these parts, so both part lists are filled from
// here.
EntryAnimations::Frame frameOf(QGraphicsObject* r) {
    EntryAnimations::Frame f;
    f.titleOrnament = maybe(r, "m107");
    f.frameOrnament = maybe(r, "m108");
    f.ruleLeft = maybe(r, "m109");
    f.ruleRight = maybe(r, "m110");
    f.selectorArt = maybe(r, "m111");
    for (int i = 0; i < 5; ++i)
        f.tiles[i] = maybe(r, QString("g12%1").arg(i));
    return f;
}

EntryAnimations::Bands bandsOf(QGraphicsObject* r) {
    // Filled by position, so this order has to follow the order of the fields in Bands.
    return {maybe(r, "m112"), maybe(r, "m113"), maybe(r, "m114")};
}

EntryAnimations::HomeParts homeParts(QGraphicsObject* r) {
    EntryAnimations::HomeParts p;
    p.header = maybe(r, "hdr");
    p.body = maybe(r, "bdy");
    p.footer = maybe(r, "ftr");
    p.selector = maybe(r, "bdy/selPge");
    p.medalLeft = maybe(r, "m101");
    p.medalRight = maybe(r, "m102");
    p.sideRight = maybe(r, "m103");
    p.sideLeft = maybe(r, "m104");
    p.footerArt = maybe(r, "m105");
    p.headerArt = maybe(r, "m106");
    p.frame = frameOf(r);
    return p;
}

EntryAnimations::ReadingParts readingParts(QGraphicsObject* r) {
    EntryAnimations::ReadingParts p;
    p.footer = maybe(r, "ftr");
    p.selector = maybe(r, "bdy/selPge");
    p.page = maybe(r, "g101");
    p.footerArt = maybe(r, "m105");
    p.footerArtTop = maybe(r, "m105_2");
    p.frame = frameOf(r);
    return p;
}

EntryAnimations::KeypadParts keypadParts(QGraphicsObject* r) {
    EntryAnimations::KeypadParts p;
    p.backdrop = maybe(r, "gBck");
    for (int digit = 0; digit <= 9; ++digit)
        p.tiles[digit] = maybe(r, QString("g%1").arg(digit));
    p.clearTile = maybe(r, "gClr");
    p.result = maybe(r, "gRes");
    // Appended in the order of keypadKeys(); a key that is absent still takes its slot, as null.
    for (const QString& key : keypadKeys())
        p.keys << maybe(r, key);
    p.bands = bandsOf(r);
    return p;
}

EntryAnimations::SettingsParts settingsParts(QGraphicsObject* r) {
    EntryAnimations::SettingsParts p;
    for (int i = 0; i < 4; ++i) {
        // The part names count from 1 and the arrays from 0, so rows[0] is st1 and rows[3] is st4.
        p.rows[i] = maybe(r, QString("st%1").arg(i + 1));
        p.bars[i] = maybe(r, QString("bar%1").arg(i + 1));
    }
    p.content = maybe(r, "content");
    p.ok = maybe(r, "btnOk");
    p.bands = bandsOf(r);
    return p;
}

EntryAnimations::AboutParts aboutParts(QGraphicsObject* r) {
    EntryAnimations::AboutParts p;
    p.photo = maybe(r, "photo");
    p.ok = maybe(r, "btnOk");
    p.web = maybe(r, "btnWeb");
    p.email = maybe(r, "btnEml");
    p.bands = bandsOf(r);
    return p;
}

EntryAnimations::NewsParts newsParts(QGraphicsObject* r) {
    EntryAnimations::NewsParts p;
    p.ok = maybe(r, "btnOk");
    p.bands = bandsOf(r);
    return p;
}

QRectF extentOf(QGraphicsObject* root, const QString& path) {
    QGraphicsObject* part = at(root, path);
    // Maps through all parents up to root, so a part's own movement and that of its parent both
    // show. In the home layout the origin of bdy/selPge, (50, 560) inside bdy at (0, 120), comes
    // out at (50, 680).
    return root->mapRectFromItem(part, part->boundingRect());
}

enum class Kind { Home, Reading, Keypad, Settings, About, News };

Layout layoutOf(Kind kind) {
    switch (kind) {
    case Kind::Home:
        return homeLayout();
    case Kind::Reading:
        return readingLayout();
    case Kind::Keypad:
        return keypadLayout();
    case Kind::Settings:
        return settingsLayout();
    case Kind::About:
        return aboutLayout();
    case Kind::News:
        return newsLayout();
    }
    return {};
}

// Returns a reference so that a test can also write the value, for instance 0 to make the entry
// instant.
qreal& durationOf(EntryDurations& durations, Kind kind) {
    switch (kind) {
    case Kind::Home:
        return durations.home;
    case Kind::Reading:
        return durations.reading;
    case Kind::Keypad:
        return durations.keypad;
    case Kind::Settings:
        return durations.settings;
    // About and News both land here: the news panel has no duration of its own, which
    // newsBorrowsTheAboutDuration() relies on.
    default:
        return durations.about;
    }
}
} // namespace

// Lets Kind travel through the data tables, where addColumn and QFETCH store it in a QVariant. The
// macro specialises a Qt template, so it has to stand outside any namespace, and before the first
// use in the class.
Q_DECLARE_METATYPE(Kind)

class TstAnm : public QObject {
    Q_OBJECT

    Services m_services;
    // Made anew by init() for each test and each data row, so durations changed in one row never
    // reach the next.
    Shell* m_app = nullptr;
    // The screen most recently built by stage(). For home and reading it is the root of the parts
    // as well; for panels it is the parent of the root.
    Screen* m_screen = nullptr;
    // How many entries started by play() have reported their end since init().
    int m_done = 0;

    // A current screen holding the stand-in parts; panels are laid out on top of it.
    QGraphicsObject* stage(Kind kind, const QStringList& leaveOut = {}) {
        const bool screen = kind == Kind::Home || kind == Kind::Reading;
        // The name shows up in log messages: missingPartIsSkipped() expects "hme lacks a part".
        m_screen = new Screen(kind == Kind::Reading ? "shw" : "hme", m_services);
        Layout layout = layoutOf(kind);
        // Names are compared as whole paths, so the selector has to be given as "bdy/selPge".
        // Leaving out bdy alone would leave build() with no parent for it.
        layout.parts.erase(
            std::remove_if(layout.parts.begin(), layout.parts.end(),
                           [&](const auto& p) { return leaveOut.contains(p.first); }),
            layout.parts.end());
        Node* root = m_screen;
        if (!screen)
            root = m_screen->add(new Node, "panel");
        build(root, layout);
        m_app->addScreen(m_screen);
        return root;
    }

    // The entry of `kind` on `root`, counted in m_done when it ends, started.
    Timeline* play(Kind kind, QGraphicsObject* root) {
        Timeline* timeline = nullptr;
        const qreal d = durationOf(m_app->durations(), kind);
        switch (kind) {
        case Kind::Home:
            // With no root there is nothing to look parts up in, so an empty set is passed and the
            // null root itself reaches the animation code, the case noRootIsLogged() is about.
            timeline = EntryAnimations::home(
                root, root ? homeParts(root) : EntryAnimations::HomeParts(), d);
            break;
        case Kind::Reading:
            timeline = EntryAnimations::reading(root, readingParts(root), d);
            break;
        case Kind::Keypad:
            timeline = EntryAnimations::keypad(root, keypadParts(root), d);
            break;
        case Kind::Settings:
            timeline = EntryAnimations::settings(root, settingsParts(root), d);
            break;
        case Kind::About:
            timeline = EntryAnimations::about(root, aboutParts(root), d);
            break;
        case Kind::News:
            timeline = EntryAnimations::news(root, newsParts(root), d);
            break;
        }
        if (!timeline)
            return nullptr;
        // Connected before start(), because an entry of zero duration finishes inside start() and
        // would otherwise go uncounted.
        connect(timeline, &Timeline::finished, this, [this] { ++m_done; });
        timeline->start();
        return timeline;
    }

    // Call this after stage() and before play(), while the parts still lie where the layout put
    // them. It goes through the full layout with at(), so it can't be used on a stage with parts
    // left out.
    QHash<QString, Rest> rests(QGraphicsObject* root, Kind kind) {
        QHash<QString, Rest> result;
        for (const auto& part : layoutOf(kind).parts)
            result.insert(part.first, {at(root, part.first)->pos(), extentOf(root, part.first)});
        return result;
    }

    // Checks that each part is back in place and fully opaque. A failed QVERIFY2 returns from this
    // helper only; the test is marked as failed, but its remaining lines still run.
    void verifyAtRest(QGraphicsObject* root, const QHash<QString, Rest>& rest) {
        for (auto it = rest.begin(); it != rest.end(); ++it) {
            QGraphicsObject* part = at(root, it.key());
            QVERIFY2(QLineF(part->pos(), it->pos).length() < 1e-6, qPrintable(it.key()));
            QVERIFY2(qFuzzyCompare(part->opacity(), 1.0), qPrintable(it.key()));
        }
    }

private slots:
    void init() {
        m_app = new Shell(m_services);
        m_done = 0;
    }
    void cleanup() {
        delete m_app;
        m_app = nullptr;
    }

    void durationsStartAtTheirFirstValue() {
        QCOMPARE(EntryAnimations::TIME, 0.44);
        EntryDurations& run = m_app->durations();
        for (qreal* d : {&run.home, &run.reading, &run.keypad, &run.settings, &run.about}) {
            QCOMPARE(*d, 0.44);
            *d = 0;
        }
        // The next run's shell starts at the first values again.
        Shell next(m_services);
        const EntryDurations& fresh = next.durations();
        for (qreal d : {fresh.home, fresh.reading, fresh.keypad, fresh.settings, fresh.about})
            QCOMPARE(d, 0.44);
    }

    void homePartsWaitAwayFromTheirPlaces() {
        QGraphicsObject* root = stage(Kind::Home);
        const QHash<QString, Rest> rest = rests(root, Kind::Home);
        QPointer<Timeline> timeline = play(Kind::Home, m_screen);
        QVERIFY(timeline);
        // Pausing first keeps the clock from moving the parts between the checks; time 0 then
        // shows the waiting positions.
        timeline->pause();
        timeline->setCurrentTime(0);

        for (const char* name :
             {"hdr", "ftr", "bdy/selPge", "m107", "m108", "m109", "m110", "m111"})
            QVERIFY2(at(root, name)->opacity() == 0, name);
        QVERIFY(extentOf(root, "m106").left() >= 600);
        QVERIFY(extentOf(root, "m103").left() >= 600);
        QVERIFY(extentOf(root, "m104").right() <= 0);
        QVERIFY(extentOf(root, "bdy").top() >= 1000);
        QVERIFY(extentOf(root, "m105").top() >= 1000);
        for (const char* name : {"m109", "m110"})
            QCOMPARE(extentOf(root, name).center().x(), 300.0);
        // Close to an edge, "above / below their places" means beyond it: nothing waits half
        // in view.
        for (const char* name : {"m101", "m102"}) {
            // They rest at y 10 to 90, so they must wait at least 90 higher to be out of view. The
            // x check makes sure they only move vertically.
            QVERIFY2(extentOf(root, name).bottom() <= 0, name);
            QCOMPARE(at(root, name)->x(), rest[name].pos.x());
        }
        for (const char* name : {"g120", "g121", "g122", "g123", "g124"})
            QVERIFY2(extentOf(root, name).top() >= 1000, name);
        QCOMPARE(m_done, 0);
    }

    void readingPartsWaitAwayFromTheirPlaces() {
        QGraphicsObject* root = stage(Kind::Reading);
        const QHash<QString, Rest> rest = rests(root, Kind::Reading);
        QPointer<Timeline> timeline = play(Kind::Reading, m_screen);
        timeline->pause();
        timeline->setCurrentTime(0);
        for (const char* name : {"ftr", "bdy/selPge", "m107", "m108", "m109", "m110", "m111"})
            QVERIFY2(at(root, name)->opacity() == 0, name);
        for (const char* name : {"m109", "m110"})
            QCOMPARE(extentOf(root, name).center().x(), 300.0);
        for (const char* name : {"g101", "m105", "g120", "g124"})
            QVERIFY2(at(root, name)->y() >= rest[name].pos.y() + 60, name);
        QCOMPARE(at(root, "m105_2")->y(), rest["m105_2"].pos.y() - EntryAnimations::SHIFT);
        QCOMPARE(at(root, "g101")->y(), rest["g101"].pos.y() + EntryAnimations::SHIFT);
        // On this screen the body does not take part in the movement, whereas on the home screen
        // it waits below the bottom edge.
        QCOMPARE(at(root, "bdy")->pos(), rest["bdy"].pos);
    }

    // Each step waits until its start, moves, and rests at its end: start and length in d.
    void stepsRunOnSchedule_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<qreal>("start");
        QTest::addColumn<qreal>("length");
        const auto home = [](const char* tag, const char* part, const char* property, qreal start,
                             qreal length = 1) {
            QTest::addRow("home %s", tag)
                << Kind::Home << QString(part) << QByteArray(property) << start << length;
        };
        home("m106", "m106", "x", 0);
        home("body", "bdy", "y", 0.5, 2);
        home("m104", "m104", "x", 2);
        home("m103", "m103", "x", 3);
        home("m105", "m105", "y", 3.5);
        home("m109 fades", "m109", "opacity", 4.5);
        home("m110 fades", "m110", "opacity", 4.5);
        // The same part has two rows, since its fade and its move are separate steps that overlap:
        // it fades from 4.5 to 5.5 and moves from 5 to 6.
        home("m109 moves out", "m109", "x", 5);
        home("m110 moves out", "m110", "x", 5);
        home("m111", "m111", "opacity", 5.5);
        home("m108", "m108", "opacity", 6);
        home("m107", "m107", "opacity", 6.5);
        home("m101", "m101", "y", 7);
        home("m102", "m102", "y", 7.5);
        home("g120", "g120", "y", 8);
        home("g122", "g122", "y", 9);
        home("g124", "g124", "y", 10);
        // These three share the last step, which begins as g124 comes to rest at 10 + 1 and brings
        // the entry to its 12 d.
        home("header", "hdr", "opacity", 11);
        home("footer", "ftr", "opacity", 11);
        home("selector", "bdy/selPge", "opacity", 11);

        const auto reading = [](const char* tag, const char* part, const char* property,
                                qreal start, qreal length = 1) {
            QTest::addRow("reading %s", tag)
                << Kind::Reading << QString(part) << QByteArray(property) << start << length;
        };
        reading("g101", "g101", "y", 0, 1.2);
        reading("m105", "m105", "y", 1.2);
        reading("m105_2", "m105_2", "y", 1.7);
        reading("m109 fades", "m109", "opacity", 2.7);
        reading("m109 moves out", "m109", "x", 3.7);
        reading("m110 moves out", "m110", "x", 3.7);
        reading("m111", "m111", "opacity", 4.2);
        reading("m107", "m107", "opacity", 5.2);
        reading("g120", "g120", "y", 5.7);
        reading("g124", "g124", "y", 7.7);
        reading("footer", "ftr", "opacity", 8.7);
        reading("selector", "bdy/selPge", "opacity", 8.7);

        // The bands are timed on the news panel because nothing runs before them there. They start
        // half a d apart and are done at 2, when the news button begins to fade in; on the keypad
        // the backdrop delays them by 1.
        QTest::addRow("bands m114") << Kind::News << "m114" << QByteArray("x") << 0.0 << 1.0;
        QTest::addRow("bands m112") << Kind::News << "m112" << QByteArray("x") << 0.5 << 1.0;
        QTest::addRow("bands m113") << Kind::News << "m113" << QByteArray("x") << 1.0 << 1.0;
        QTest::addRow("keypad backdrop")
            << Kind::Keypad << "gBck" << QByteArray("opacity") << 0.0 << 1.0;
        QTest::addRow("keypad m114 after backdrop")
            << Kind::Keypad << "m114" << QByteArray("x") << 1.0 << 1.0;
        // The result follows the eight moving tiles as if it were a ninth: tiles start at 3 + turn
        // / 3, and turn 8 gives 5 + 2 / 3.
        QTest::addRow("keypad tiles")
            << Kind::Keypad << "gRes" << QByteArray("opacity") << 5 + 2 / 3.0 << 1.0;
        QTest::addRow("keypad keys")
            << Kind::Keypad << "btnOk" << QByteArray("opacity") << 6.0 << 1.0;
        QTest::addRow("settings st1")
            << Kind::Settings << "st1" << QByteArray("x") << 4 / 3.0 << 1.0;
        QTest::addRow("settings bar4")
            << Kind::Settings << "bar4" << QByteArray("opacity") << 11 / 3.0 << 1.0;
        QTest::addRow("settings st4")
            << Kind::Settings << "st4" << QByteArray("x") << 10 / 3.0 << 1.0;
        // Begins just as bar4 is done: 11 / 3 + 1 = 14 / 3.
        QTest::addRow("settings values")
            << Kind::Settings << "content" << QByteArray("opacity") << 14 / 3.0 << 1.0;
        QTest::addRow("about photo rises")
            << Kind::About << "photo" << QByteArray("y") << 2.0 << 1.0;
        QTest::addRow("about photo fades")
            << Kind::About << "photo" << QByteArray("opacity") << 2.0 << 1.0;
        QTest::addRow("about buttons")
            << Kind::About << "btnEml" << QByteArray("opacity") << 3.0 << 1.0;
        QTest::addRow("news ok") << Kind::News << "btnOk" << QByteArray("opacity") << 2.0 << 1.0;
    }
    void stepsRunOnSchedule() {
        QFETCH(Kind, kind);
        QFETCH(QString, part);
        QFETCH(QByteArray, property);
        QFETCH(qreal, start);
        QFETCH(qreal, length);
        QGraphicsObject* root = stage(kind);
        QGraphicsObject* node = at(root, part);
        // Read before play(), while the property still has its resting value; afterwards it holds
        // the waiting one.
        const qreal rest = node->property(property).toReal();
        QPointer<Timeline> timeline = play(kind, root);
        timeline->pause();
        timeline->setCurrentTime(0);
        const qreal from = node->property(property).toReal();
        // Without a real distance between waiting and resting, the checks below would pass for a
        // part that never moves.
        QVERIFY(qAbs(from - rest) > 1e-3);

        const qreal d = durationOf(m_app->durations(), kind) * 1000;
        if (start > 0) {
            // The margins of 2 ms here and 1 ms at the end absorb rounding to whole milliseconds.
            // For the home body, with start 0.5, length 2 and d = 440, the three looks are at 218,
            // 660 and 1101 ms.
            timeline->setCurrentTime(qRound(start * d) - 2);
            QCOMPARE(node->property(property).toReal(), from);
        }
        // Half way, the value only has to differ from both ends, so the shape of the easing is
        // left open.
        timeline->setCurrentTime(qRound((start + length / 2) * d));
        const qreal mid = node->property(property).toReal();
        QVERIFY2(
            qAbs(mid - from) > 1e-3 && qAbs(mid - rest) > 1e-3,
            qPrintable(
                QString("%1 at half way: %2 (%3 to %4)").arg(part).arg(mid).arg(from).arg(rest)));
        timeline->setCurrentTime(qRound((start + length) * d) + 1);
        QCOMPARE(node->property(property).toReal(), rest);
    }

    void entryLengths_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<qreal>("length"); // in d
        // Each length is the start of the last step plus its own length, as in
        // stepsRunOnSchedule_data(): 11 + 1 for home, 8.7 + 1 for reading.
        QTest::addRow("home") << Kind::Home << 12.0;
        QTest::addRow("reading") << Kind::Reading << 9.7;
        QTest::addRow("keypad") << Kind::Keypad << 7.0;
        QTest::addRow("settings") << Kind::Settings << 17 / 3.0;
        QTest::addRow("about") << Kind::About << 4.0;
        QTest::addRow("news") << Kind::News << 3.0;
    }
    void entryLengths() {
        QFETCH(Kind, kind);
        QFETCH(qreal, length);
        QGraphicsObject* root = stage(kind);
        const QHash<QString, Rest> rest = rests(root, kind);
        QPointer<Timeline> timeline = play(kind, root);
        timeline->pause();
        const int total = qRound(length * 0.44 * 1000);
        // One millisecond of tolerance, since a length need not be whole: settings takes 17 / 3 *
        // 440 = 2493.33 ms.
        QVERIFY2(qAbs(timeline->duration() - total) <= 1,
                 qPrintable(QString::number(timeline->duration())));
        timeline->setCurrentTime(timeline->duration() - 1);
        // One millisecond before the end nothing has been reported yet; the step to the full
        // duration reports it exactly once.
        QCOMPARE(m_done, 0);
        timeline->setCurrentTime(timeline->duration());
        QCOMPARE(m_done, 1);
        verifyAtRest(root, rest);
        // The timeline is deleted from the event loop, so this has to wait for it, and the count
        // is compared again afterwards to show that the deletion reports no second end.
        QTRY_VERIFY(!timeline); // done with, it goes
        QCOMPARE(m_done, 1);
    }

    void laterEntriesAreInstant_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addRow("home") << Kind::Home;
        QTest::addRow("reading") << Kind::Reading;
        QTest::addRow("keypad") << Kind::Keypad;
        QTest::addRow("settings") << Kind::Settings;
        QTest::addRow("about") << Kind::About;
        QTest::addRow("news") << Kind::News;
    }
    void laterEntriesAreInstant() {
        QFETCH(Kind, kind);
        // Has to be set before play(), which reads the duration when it creates the entry.
        durationOf(m_app->durations(), kind) = 0;
        QGraphicsObject* root = stage(kind);
        const QHash<QString, Rest> rest = rests(root, kind);
        Timeline* timeline = play(kind, root);
        // The raw pointer is only compared with null. The entry has already ended by now and must
        // not be used any further.
        QVERIFY(timeline);
        QCOMPARE(m_done, 1); // before the call returned
        verifyAtRest(root, rest);
        // Gives queued events a chance to run, so that a second report arriving late would be
        // noticed.
        QCoreApplication::processEvents();
        QCOMPARE(m_done, 1);
    }

    void newsBorrowsTheAboutDuration() {
        QGraphicsObject* root = stage(Kind::News);
        QPointer<Timeline> first = play(Kind::News, root);
        // Three d of 440 ms each.
        QCOMPARE(first->duration(), 1320);
        first->setCurrentTime(1320);
        QCOMPARE(m_done, 1);
        QCOMPARE(m_app->durations().about, 0.44); // the news panel leaves it alone

        m_app->durations().about = 0; // the about panel has been shown
        // With a duration of 0 the entry ends inside play(), so the count is already 2 on the next
        // line.
        play(Kind::News, root);
        QCOMPARE(m_done, 2);
    }

    void keypadTilesFlyOutInTurn_data() {
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("turn");
        // Clockwise around tile 5, beginning at the top left. Tile 5 is not listed, as it stays in
        // the centre.
        const int order[] = {7, 8, 9, 6, 3, 2, 1, 4};
        for (int turn = 0; turn < 8; ++turn)
            QTest::addRow("tile %d", order[turn]) << order[turn] << turn;
    }
    void keypadTilesFlyOutInTurn() {
        QFETCH(int, digit);
        QFETCH(int, turn);
        QGraphicsObject* root = stage(Kind::Keypad);
        QGraphicsObject* tile = at(root, QString("g%1").arg(digit));
        QGraphicsObject* centre = at(root, "g5");
        QPointer<Timeline> timeline = play(Kind::Keypad, root);
        timeline->pause();
        const qreal d = m_app->durations().keypad * 1000;
        const qreal start = 3 + turn / 3.0; // after backdrop and bands, d/1.5 before each end
        timeline->setCurrentTime(qRound(start * d) - 2);
        // Until its turn, a tile lies exactly on tile 5. Tile 4 has turn 7, so it starts at 3 + 7
        // / 3 d, about 2347 ms, and is still there at 2345 ms.
        QCOMPARE(tile->pos(), KBD_CENTRE);
        timeline->setCurrentTime(qRound((start + 0.5) * d));
        QVERIFY(tile->pos() != KBD_CENTRE);
        timeline->setCurrentTime(qRound((start + 1) * d) + 1);
        const QPointF offset = tile->pos() - centre->pos();
        QCOMPARE(centre->pos(), KBD_CENTRE);
        // The middle column is 2, 5, 8 and the middle row 4, 5, 6; they have no offset in x or y
        // respectively. Tile 9 ends at (143, -132) from the centre, tile 4 at (-143, 0).
        QCOMPARE(qAbs(offset.x()), digit % 3 == 2 ? 0.0 : 143.0);
        QCOMPARE(qAbs(offset.y()), digit >= 4 && digit <= 6 ? 0.0 : 132.0);
        QCOMPARE(offset.x() < 0, digit % 3 == 1); // 1 4 7 on the left
        QCOMPARE(offset.y() < 0, digit >= 7);     // 7 8 9 on top
    }

    void keypadTilesEndOnTheGridWhateverTheLayout() {
        QGraphicsObject* root = stage(Kind::Keypad);
        // Moved after stage() and before play(), so the entry meets a layout that disagrees with
        // the grid.
        at(root, "g9")->setPos(0, 0);
        // An expected message that never comes fails the test, so this checks the logging as well
        // as keeping the output quiet.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("g9 is laid out off the grid"));
        QPointer<Timeline> timeline = play(Kind::Keypad, root);
        timeline->setCurrentTime(timeline->duration());
        // The tile ends at (393, 348), worked out from the grid, and not back at (0, 0) where the
        // layout had it.
        QCOMPARE(at(root, "g9")->pos(), KBD_CENTRE + QPointF(143, -132));
    }

    void missingPartIsSkipped() {
        QGraphicsObject* root = stage(Kind::Home, {"m106", "bdy/selPge"});
        // The two steps that lack a part: the first and the last.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("hme lacks a part of step 0,"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("hme lacks a part of step 18,"));
        QPointer<Timeline> timeline = play(Kind::Home, m_screen);
        // Skipped steps keep their share of time, so the length is still 12 * 440 ms and the other
        // parts run on their usual schedule.
        QCOMPARE(timeline->duration(), 5280);
        timeline->setCurrentTime(5280);
        QCOMPARE(m_done, 1);
        QCOMPARE(at(root, "bdy")->pos(), QPointF(0, 120));
    }

    void entryPlaysOnTheClock() {
        // Short, so the test doesn't take long: 9.7 * 20 ms is 194 ms in all.
        m_app->durations().reading = 0.02;
        QGraphicsObject* root = stage(Kind::Reading);
        const QHash<QString, Rest> rest = rests(root, Kind::Reading);
        play(Kind::Reading, m_screen);
        // The end can't have been reported yet, because no events have been processed since the
        // start. The wait below runs the event loop, with a limit far above the 194 ms to allow
        // for a slow machine.
        QCOMPARE(m_done, 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_done, 1, 20000);
        verifyAtRest(root, rest);
    }

    void screenGoneMidEntryReportsNothing() {
        stage(Kind::Home);
        QPointer<Timeline> timeline = play(Kind::Home, m_screen);
        timeline->pause();
        // Well inside the entry, which lasts 5280 ms.
        timeline->setCurrentTime(2000);
        delete m_screen;
        // No events run in between, so the timeline must go along with the screen at once, and
        // without emitting finished.
        QVERIFY(!timeline);
        QCOMPARE(m_done, 0);
    }

    void noRootIsLogged() {
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("nothing to animate"));
        QCOMPARE(play(Kind::Home, nullptr), nullptr);
        QCOMPARE(m_done, 0);
    }

    void wobbleSwingsAndSettles_data() {
        QTest::addColumn<int>("cycles");
        QTest::addColumn<qreal>("angle");
        QTest::addRow("once") << 1 << 10.0;
        QTest::addRow("three times, wider") << 3 << 25.0;
    }
    void wobbleSwingsAndSettles() {
        QFETCH(int, cycles);
        QFETCH(qreal, angle);
        Node button("btnNws");
        button.setSize({80, 60});
        QPointer<QAbstractAnimation> wobble = EntryAnimations::rotate(&button, true, angle, cycles);
        QVERIFY(wobble);
        wobble->pause();
        // One cycle takes 1760 ms: 440 to the full angle, 880 across to the opposite one and 440
        // back. A rest of 880 follows the last cycle, so three cycles last 6160 ms.
        QCOMPARE(wobble->totalDuration(), cycles * 1760 + 880);
        // The middle of the 80 by 60 button, so it turns on the spot and not around its corner.
        QCOMPARE(button.transformOriginPoint(), QPointF(40, 30));
        for (int c = 0; c < cycles; ++c) {
            wobble->setCurrentTime(c * 1760 + 440);
            QCOMPARE(button.rotation(), angle);
            wobble->setCurrentTime(c * 1760 + 1320);
            QCOMPARE(button.rotation(), -angle);
            wobble->setCurrentTime(c * 1760 + 1760);
            QCOMPARE(button.rotation(), 0.0);
        }
        // Half way through the closing rest the button must not be turning any more.
        wobble->setCurrentTime(cycles * 1760 + 440);
        QCOMPARE(button.rotation(), 0.0);
        wobble->setCurrentTime(cycles * 1760 + 880);
        QTRY_VERIFY(!wobble);
        QCOMPARE(button.rotation(), 0.0);
    }

    void wobbleStopsBackToRest() {
        Node button("btnNws");
        QPointer<QAbstractAnimation> wobble = EntryAnimations::rotate(&button);
        wobble->pause();
        // The first peak, at the default angle of 10, so that stopping has a rotation to undo.
        wobble->setCurrentTime(440);
        QCOMPARE(button.rotation(), 10.0);

        QPointer<QAbstractAnimation> back = EntryAnimations::rotate(&button, false);
        QTRY_VERIFY(!wobble);
        // Waiting for the old wobble has let real time pass in the new animation, so it is paused
        // here and its time set by hand from now on.
        back->pause();
        QCOMPARE(back->totalDuration(), 880);
        back->setCurrentTime(440);
        // A value strictly between shows that the button turns back gradually from where it was
        // and does not jump to 0.
        QVERIFY(button.rotation() > 0 && button.rotation() < 10);
        back->setCurrentTime(880);
        QCOMPARE(button.rotation(), 0.0);

        // Nothing running: only the rotation is put back.
        button.setRotation(4);
        QPointer<QAbstractAnimation> reset = EntryAnimations::rotate(&button, false);
        reset->setCurrentTime(880);
        QCOMPARE(button.rotation(), 0.0);
    }

    void newWobbleTakesOverTheControl() {
        Node button("btnNws");
        QPointer<QAbstractAnimation> first = EntryAnimations::rotate(&button);
        QPointer<QAbstractAnimation> second = EntryAnimations::rotate(&button, true, 5, 1);
        QTRY_VERIFY(!first);
        // Ending the first wobble must not stop the second, which shares the same button.
        QCOMPARE(second->state(), QAbstractAnimation::Running);
        second->pause();
        second->setCurrentTime(440);
        // The angle of the second call and not the default 10 of the first, so only one of them is
        // still turning the button.
        QCOMPARE(button.rotation(), 5.0);
    }
};

// Supplies main() with an application object, which the timers and the waiting checks need for
// their event loop.
QTEST_MAIN(TstAnm)
#include "tst_anm.moc"
