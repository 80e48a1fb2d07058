#include "AppHarness.h"

#include "app/_loading/Loading.h"
#include "app/_numKbd/NumKbd.h"
#include "app/_toast/Toast.h"
#include "app/App.h"
#include "app/Bck.h"
#include "app/hme/Hme.h"
#include "app/Pge.h"
#include "app/Pth.h"
#include "app/shw/Bdy.h"
#include "app/shw/BtnAud.h"
#include "app/shw/BtnLng.h"
#include "app/shw/BtnMsk.h"
#include "app/shw/BtnPly.h"
#include "app/shw/BtnShr.h"
#include "app/shw/SelPge.h"
#include "app/shw/Shw.h"
#include "app/shw/Sld.h"
#include "app/shw/TextMc.h"
#include "app/shw/TxtMc.h"
#include "ast/Anm.h"
#include "ast/Dta.h"
#include "ast/Evt.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Sel.h"
#include "ast/Stn.h"
#include "Main.h"
#include "platform/FileLoader.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <cmath>
#include <limits>

using shw::Shw;

namespace {
// As the data set writes it: shadda before fatha.
const QString BASMALA = QString::fromUtf16(
    u"\u0628\u0650\u0633\u0652\u0645\u0650 \u0671\u0644\u0644\u0651\u064E\u0647\u0650 "
    u"\u0671\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0640\u0670\u0646\u0650 "
    u"\u0671\u0644\u0631\u0651\u064E\u062D\u0650\u064A\u0645\u0650");
const QChar VERSE_END(0x06DD);

void sendMouse(QGraphicsScene* scene, QEvent::Type type, QPointF at) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setAccepted(false);
    QApplication::sendEvent(scene, &event);
}
} // namespace

class TstReading : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstEntryShowsTheSelectedPage();
    void emptyPositionOpensChapterOnePageOne();
    void textLanguagesAndSizes_data();
    void textLanguagesAndSizes();
    void fullArabicScriptLinesReachTheMeasure_data();
    void fullArabicScriptLinesReachTheMeasure();
    void textKeepsLetterProportions();
    void buttonsWaitForTheEntryAnimation();
    void stepButtonsFollowThePage();
    void stepsNeverLeaveTheChapter();
    void slidingOffAStepButtonStillSteps();
    void hiddenSelectorStillTellsTheLastPage();
    void newPageStartsAtItsTop();
    void verseKeypadJumpsToItsPage();
    void languageButtonsSwitchTheText();
    void shareCopiesThePageAndSaysSo_data();
    void shareCopiesThePageAndSaysSo();
    void backReturnsToANewHomeScreen();
    void secondEntryIsInstant();
    void backspaceDoesNothing();
    void remotePlayAndPause_data();
    void remotePlayAndPause();
    void seekBarTakesTapsOnlyWhileOn();

private:
    bool waitForHome();
    Shw* openFromHome(uint32_t chapter, uint32_t page);
    Shw* enter(uint32_t chapter, uint32_t page);
    Node* part(const QString& name) const;
    void tapPart(const QString& name);

    std::unique_ptr<AppHarness> m_app;
};

void TstReading::init() {
    m_app = std::make_unique<AppHarness>();
    // The entry animations have their full length only on the first entry of a run; the tests
    // that look at the reading screen's own set it themselves.
    Anm::HME = 0;
    Anm::SHW = 0;
    QVERIFY(m_app->start());
    QVERIFY(waitForHome());
}

void TstReading::cleanup() {
    m_app.reset();
}

bool TstReading::waitForHome() {
    return QTest::qWaitFor(
        [this] {
            auto* home = qobject_cast<hme::Hme*>(m_app->screen());
            return home && home->isLive();
        },
        10000);
}

Shw* TstReading::openFromHome(uint32_t chapter, uint32_t page) {
    auto* home = qobject_cast<hme::Hme*>(m_app->screen());
    if (!home)
        return nullptr;
    Sel::chpNum = chapter;
    Sel::pgeNum = page;
    AppHarness::tap(home->child<Node>(QStringLiteral("btnOk")));
    if (!QTest::qWaitFor([this] { return qobject_cast<Shw*>(m_app->screen()) != nullptr; }, 10000))
        return nullptr;
    return qobject_cast<Shw*>(m_app->screen());
}

Shw* TstReading::enter(uint32_t chapter, uint32_t page) {
    Shw* screen = openFromHome(chapter, page);
    if (!screen || !QTest::qWaitFor([screen] { return screen->isLive(); }, 10000))
        return nullptr;
    return screen;
}

Node* TstReading::part(const QString& name) const {
    Screen* screen = m_app->screen();
    return screen ? screen->findChild<Node>(name) : nullptr;
}

void TstReading::tapPart(const QString& name) {
    Node* node = part(name);
    QVERIFY2(node && node->isVisible(), qPrintable(name + " is not shown"));
    AppHarness::tap(node);
}

void TstReading::firstEntryShowsTheSelectedPage() {
    Anm::SHW = 0.44;
    Stn::shwLng = QStringLiteral("ar");
    QVERIFY(Dta::qrnTxtAr.isEmpty());
    Shw* screen = enter(2, 1);
    QVERIFY(screen);
    QVERIFY(!Pth::app->loading()->isVisible());
    QCOMPARE(Anm::SHW, 0.0);
    QCOMPARE(Dta::shw.text(QStringLiteral("exist")), QStringLiteral("yes"));
    QCOMPARE(Dta::qrnTxtAr.size(), 116);
    QCOMPARE(Dta::qrnTxtFa.size(), 116);
    QCOMPARE(Dta::qrnTxtEn.size(), 116);

    const QString text = screen->child<shw::TextMc>(QStringLiteral("textMc"))->text();
    // The basmala stands on its own line, then the first verse; the page closes with the
    // fifth verse's sign, then the added space and line break.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), BASMALA);
    QVERIFY(lines.at(1).startsWith(QStringLiteral("الٓمٓ ") + VERSE_END + QChar(0x0661)));
    QVERIFY2(text.endsWith(QString(VERSE_END) + QChar(0x0665) + QStringLiteral(" \n")),
             qPrintable(text.right(12)));
    QCOMPARE(screen->child<shw::TxtMc>(QStringLiteral("txtMc"))->text(), shw::TxtMc::label(2, 1));
    QVERIFY(shw::TxtMc::label(2, 1).endsWith(QStringLiteral("1 تا 5)")));
}

void TstReading::emptyPositionOpensChapterOnePageOne() {
    Stn::shwLng = QStringLiteral("en");
    Shw* screen = enter(0, 0);
    QVERIFY(screen);
    QCOMPARE(Sel::chpNum, 1u);
    QCOMPARE(Sel::pgeNum, 1u);
    QVERIFY(screen->child<shw::TextMc>(QStringLiteral("textMc"))
                ->text()
                .startsWith(QStringLiteral("(1) In the name of Allah")));
    QVERIFY(!part(QStringLiteral("btnL"))->isVisible());
    QVERIFY(!part(QStringLiteral("btnR"))->isVisible());
}

void TstReading::textLanguagesAndSizes_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("rtl");
    QTest::addRow("ar s, en ui") << "en"
                                 << "ar"
                                 << "s"
                                 << "Naskh" << 40 << 57 << 30 << true;
    QTest::addRow("ar m") << "fa"
                          << "ar"
                          << "m"
                          << "Naskh" << 50 << 72 << 30 << true;
    QTest::addRow("ar l") << "fa"
                          << "ar"
                          << "l"
                          << "Naskh" << 60 << 86 << 30 << true;
    QTest::addRow("fa m, en ui") << "en"
                                 << "fa"
                                 << "m"
                                 << "B Zar" << 50 << 72 << 30 << true;
    QTest::addRow("en s, fa ui") << "fa"
                                 << "en"
                                 << "s"
                                 << "Franklin Gothic Medium" << 30 << 43 << 20 << false;
    QTest::addRow("en m") << "en"
                          << "en"
                          << "m"
                          << "Franklin Gothic Medium" << 40 << 57 << 20 << false;
    QTest::addRow("en, odd size label") << "en"
                                        << "en"
                                        << "x"
                                        << "Franklin Gothic Medium" << 50 << 72 << 20 << false;
}

void TstReading::textLanguagesAndSizes() {
    QFETCH(QString, interface);
    QFETCH(QString, language);
    QFETCH(QString, size);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(int, lineHeight);
    QFETCH(int, shift);
    QFETCH(bool, rtl);
    Stn::lng = interface;
    Stn::shwLng = language;
    Stn::stnSiz = size;
    Shw* screen = enter(4, 1);
    QVERIFY(screen);
    TextField* field = screen->child<shw::TextMc>(QStringLiteral("textMc"))->field();
    const TextFormat& format = field->baseFormat();
    QCOMPARE(format.family, family);
    QCOMPARE(format.size, qreal(pixels));
    QCOMPARE(format.lineHeight, qreal(lineHeight));
    QCOMPARE(format.shift, qreal(shift));
    QCOMPARE(format.direction, rtl ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(format.locale.name(), rtl ? QStringLiteral("fa_IR") : QStringLiteral("en_US"));
    QCOMPARE(format.indent, 15.0);
    QCOMPARE(format.margin, 2.0);
    QCOMPARE(field->text(), PgeHelper::pgeTxt(language, 4, 1) + QStringLiteral(" \n"));
    // Plain text only: a long press or double tap finds nothing to select.
    QCOMPARE(field->textItem()->textInteractionFlags(), Qt::NoTextInteraction);
}

void TstReading::fullArabicScriptLinesReachTheMeasure_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("page");
    // Pause marks over the gaps between words, and a long page.
    QTest::addRow("ar 2:2") << "ar" << 2 << 2;
    QTest::addRow("ar 2:1") << "ar" << 2 << 1;
    QTest::addRow("ar 61:1") << "ar" << 61 << 1;
    QTest::addRow("fa 4:1") << "fa" << 4 << 1;
}

void TstReading::fullArabicScriptLinesReachTheMeasure() {
    QFETCH(QString, language);
    QFETCH(int, chapter);
    QFETCH(int, page);
    Stn::shwLng = language;
    Stn::stnSiz = QStringLiteral("l");
    Shw* screen = enter(uint32_t(chapter), uint32_t(page));
    QVERIFY(screen);
    QTextDocument* doc = screen->child<shw::TextMc>(QStringLiteral("textMc"))->field()->document();
    int full = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Widened spaces, not gaps inside words, bring every full line to the measure.
            QVERIFY2(line.width() - line.naturalTextWidth() < 0.4 * 60,
                     qPrintable(QStringLiteral("line %1 is %2 short")
                                    .arg(i)
                                    .arg(line.width() - line.naturalTextWidth())));
            ++full;
        }
    }
    QVERIFY(full > 5);
    // Still the page's own text, word for word.
    QCOMPARE(doc->toPlainText(),
             PgeHelper::pgeTxt(language, chapter, page) + QStringLiteral(" \n"));
}

void TstReading::textKeepsLetterProportions() {
    const double w = Main::w;
    const double h = Main::h;
    Main::w = 1080;
    Main::h = 1920;
    Shw* screen = enter(2, 1);
    Main::w = w;
    Main::h = h;
    QVERIFY(screen);
    TextField* field = screen->child<shw::TextMc>(QStringLiteral("textMc"))->field();
    QCOMPARE(field->verticalScale(), 0.9375);
    QCOMPARE(field->transform().m11(), 1.0);
}

void TstReading::buttonsWaitForTheEntryAnimation() {
    Anm::SHW = 0.44;
    Shw* screen = openFromHome(2, 1);
    QVERIFY(screen);
    QTRY_VERIFY(screen->isVisible());
    QVERIFY(!screen->isLive());
    tapPart(QStringLiteral("btnBck"));
    QTest::qWait(200);
    QCOMPARE(m_app->screen(), screen);
    QTRY_VERIFY_WITH_TIMEOUT(screen->isLive(), 10000);
}

void TstReading::stepButtonsFollowThePage() {
    Stn::lng = QStringLiteral("en");
    Shw* screen = enter(2, 1);
    QVERIFY(screen);
    Node* btnL = part(QStringLiteral("btnL"));
    Node* btnR = part(QStringLiteral("btnR"));
    Node* wait = part(QStringLiteral("wait"));
    auto* mask = screen->child<shw::BtnMsk>(QStringLiteral("btnMsk"));
    QVERIFY(!btnL->isVisible());
    QVERIFY(btnR->isVisible());

    AppHarness::press(btnR);
    QCOMPARE(mask->state(), QStringLiteral("btnR"));
    QVERIFY(wait->isVisible());
    AppHarness::release(btnR);
    QCOMPARE(mask->state(), shw::BtnMsk::NONE);
    QCOMPARE(Sel::pgeNum, 1u);
    QTRY_COMPARE(Sel::pgeNum, 2u);
    QVERIFY(!wait->isVisible());
    QVERIFY(btnL->isVisible());
    QCOMPARE(screen->child<shw::TxtMc>(QStringLiteral("txtMc"))->text(),
             QStringLiteral("%1 ( 6 to 16 )").arg(Qrn::getChpNme(2)));

    tapPart(QStringLiteral("btnL"));
    QTRY_COMPARE(Sel::pgeNum, 1u);
    QTRY_VERIFY(!btnL->isVisible());
}

void TstReading::stepsNeverLeaveTheChapter() {
    const uint32_t last = static_cast<uint32_t>(PgeHelper::chpTtlPge(2));
    Shw* screen = enter(2, last - 1);
    QVERIFY(screen);
    Node* btnR = part(QStringLiteral("btnR"));
    // Two releases inside the action's delay.
    AppHarness::tap(btnR);
    AppHarness::tap(btnR);
    QTRY_COMPARE(Sel::pgeNum, last);
    QTest::qWait(250);
    QCOMPARE(Sel::pgeNum, last);
    QVERIFY(!btnR->isVisible());
    QVERIFY(part(QStringLiteral("btnL"))->isVisible());
    QVERIFY(!part(QStringLiteral("wait"))->isVisible());

    // And back from the last page to the first.
    for (uint32_t page = last; page > 1; --page) {
        tapPart(QStringLiteral("btnL"));
        QTRY_COMPARE(Sel::pgeNum, page - 1);
    }
    QVERIFY(!part(QStringLiteral("btnL"))->isVisible());
    QVERIFY(btnR->isVisible());
}

void TstReading::slidingOffAStepButtonStillSteps() {
    QVERIFY(enter(2, 3));
    Node* btnR = part(QStringLiteral("btnR"));
    QGraphicsScene* scene = btnR->scene();
    const QPointF at = btnR->mapToScene(btnR->boundingRect().center());
    sendMouse(scene, QEvent::GraphicsSceneMousePress, at);
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, at + QPointF(0, 200));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, at + QPointF(0, 200));
    QTRY_COMPARE(Sel::pgeNum, 4u);
    QVERIFY(!part(QStringLiteral("wait"))->isVisible());

    // Switched off under the finger (the player opens): no step, and no wait cover left behind.
    Node* btnL = part(QStringLiteral("btnL"));
    AppHarness::press(btnL);
    QVERIFY(part(QStringLiteral("wait"))->isVisible());
    QMetaObject::invokeMethod(part(QStringLiteral("selPge")), "hide");
    AppHarness::release(btnL);
    QVERIFY(!part(QStringLiteral("wait"))->isVisible());
    QTest::qWait(250);
    QCOMPARE(Sel::pgeNum, 4u);
}

void TstReading::hiddenSelectorStillTellsTheLastPage() {
    const uint32_t last = static_cast<uint32_t>(PgeHelper::chpTtlPge(2));
    Shw* screen = enter(2, last - 1);
    QVERIFY(screen);
    auto* selPge = screen->child<shw::SelPge>(QStringLiteral("selPge"));
    Node* btnR = part(QStringLiteral("btnR"));
    Node* btnL = part(QStringLiteral("btnL"));
    // As continuous playback moves on while the player hides the selector.
    selPge->hide();
    Sel::pgeNum = last;
    screen->child<shw::Bdy>(QStringLiteral("bdy"))->update();
    QVERIFY(!btnR->isVisibleTo(selPge));
    QVERIFY(btnL->isVisibleTo(selPge));
    selPge->show();
    QVERIFY(!btnR->isVisible());
    QVERIFY(btnL->isVisible());
    Sel::pgeNum = 1;
    selPge->hide();
    screen->child<shw::Bdy>(QStringLiteral("bdy"))->update();
    selPge->show();
    QVERIFY(btnR->isVisible());
    QVERIFY(!btnL->isVisible());
}

void TstReading::newPageStartsAtItsTop() {
    Stn::shwLng = QStringLiteral("fa");
    Stn::stnSiz = QStringLiteral("l");
    Shw* screen = enter(2, 2);
    QVERIFY(screen);
    auto* scroller = screen->child<ScrollArea>(QStringLiteral("scroller"));
    QVERIFY(scroller->maxOffset() > 100);
    // A drag up the board scrolls the page.
    const QPointF from = scroller->mapToScene(QPointF(280, 600));
    QGraphicsScene* scene = scroller->scene();
    sendMouse(scene, QEvent::GraphicsSceneMousePress, from);
    for (int i = 1; i <= 10; ++i)
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, from - QPointF(0, 40 * i));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, from - QPointF(0, 400));
    QTRY_VERIFY(scroller->scrollOffset() > 100);
    tapPart(QStringLiteral("btnR"));
    QTRY_COMPARE(Sel::pgeNum, 3u);
    QCOMPARE(scroller->scrollOffset(), 0.0);
    QTest::qWait(300);
    QCOMPARE(scroller->scrollOffset(), 0.0);
}

void TstReading::verseKeypadJumpsToItsPage() {
    Anm::KBD = 0;
    Stn::lng = QStringLiteral("en");
    Shw* screen = enter(2, 1);
    QVERIFY(screen);
    auto* mask = screen->child<shw::BtnMsk>(QStringLiteral("btnMsk"));
    Node* label = part(QStringLiteral("txtMc"));
    AppHarness::press(label);
    QCOMPARE(mask->state(), QStringLiteral("txtMc"));
    QVERIFY(!part(QStringLiteral("wait"))->isVisible());
    AppHarness::release(label);
    QTRY_VERIFY(screen->findChild<NumKbd>(QStringLiteral("numKbd")));
    auto* keypad = screen->findChild<NumKbd>(QStringLiteral("numKbd"));
    QCOMPARE(keypad->maxVal(), 286);
    QCOMPARE(keypad->title(),
             QStringLiteral("Select Ver. of %1 (1 to 286)").arg(Qrn::getChpNme(2)));
    QTRY_VERIFY(keypad->isOpen());
    for (const char* key : {"btn2", "btn5", "btnOk"}) {
        Node* k = keypad->child<Node>(QLatin1String(key));
        AppHarness::tap(k);
        QTest::qWait(150);
    }
    QTRY_COMPARE(Sel::pgeNum, uint32_t(PgeHelper::chpVerPge(2, 25)));
    QVERIFY(Sel::pgeNum > 1);
    QCOMPARE(screen->child<shw::TxtMc>(QStringLiteral("txtMc"))->text(),
             shw::TxtMc::label(2, int(Sel::pgeNum)));
    QVERIFY(part(QStringLiteral("btnL"))->isVisible());

    // Closed empty: nothing changes.
    const uint32_t page = Sel::pgeNum;
    tapPart(QStringLiteral("txtMc"));
    QTRY_VERIFY(screen->findChild<NumKbd>(QStringLiteral("numKbd")));
    keypad = screen->findChild<NumKbd>(QStringLiteral("numKbd"));
    QTRY_VERIFY(keypad->isOpen());
    AppHarness::tap(keypad->child<Node>(QStringLiteral("btnOk")));
    QTRY_VERIFY(!screen->findChild<NumKbd>(QStringLiteral("numKbd")));
    QTest::qWait(150);
    QCOMPARE(Sel::pgeNum, page);
}

void TstReading::languageButtonsSwitchTheText() {
    Stn::lng = QStringLiteral("fa");
    Stn::shwLng = QStringLiteral("ar");
    Stn::stnSiz = QStringLiteral("m");
    Shw* screen = enter(2, 1);
    QVERIFY(screen);
    auto* textMc = screen->child<shw::TextMc>(QStringLiteral("textMc"));
    auto* ln1 = screen->child<shw::BtnLng>(QStringLiteral("btnLn1"));
    auto* ln2 = screen->child<shw::BtnLng>(QStringLiteral("btnLn2"));
    auto* ln3 = screen->child<shw::BtnLng>(QStringLiteral("btnLn3"));
    Node* aud = part(QStringLiteral("btnAud"));
    QCOMPARE(ln1->state(), QStringLiteral("fa"));
    QCOMPARE(ln2->state(), QStringLiteral("en"));
    QVERIFY(!ln3->isVisible());

    tapPart(QStringLiteral("btnLn2"));
    QTRY_COMPARE(Stn::shwLng, QStringLiteral("en"));
    QCOMPARE(textMc->text(), PgeHelper::pgeTxtEn(2, 1) + QStringLiteral(" \n"));
    QCOMPARE(textMc->field()->baseFormat().direction, Qt::LeftToRight);
    QCOMPARE(textMc->field()->baseFormat().size, 40.0);
    QCOMPARE(textMc->field()->baseFormat().family, QStringLiteral("Franklin Gothic Medium"));
    QCOMPARE(ln1->state(), QStringLiteral("fa"));
    QCOMPARE(ln2->state(), QStringLiteral("ar"));
    // No English recordings; the audio button's tile goes with it.
    QVERIFY(!aud->isVisible());
    QTRY_COMPARE(part(QStringLiteral("g122"))->opacity(), 0.0);

    tapPart(QStringLiteral("btnLn2"));
    QTRY_COMPARE(Stn::shwLng, QStringLiteral("ar"));
    QCOMPARE(textMc->field()->baseFormat().direction, Qt::RightToLeft);
    QCOMPARE(textMc->field()->baseFormat().size, 50.0);
    QCOMPARE(textMc->field()->baseFormat().family, QStringLiteral("Naskh"));
    QVERIFY(textMc->text().startsWith(BASMALA));
    QVERIFY(aud->isVisible());
    QTRY_COMPARE(part(QStringLiteral("g122"))->opacity(), 1.0);

    tapPart(QStringLiteral("btnLn1"));
    QTRY_COMPARE(Stn::shwLng, QStringLiteral("fa"));
    QCOMPARE(ln1->state(), QStringLiteral("ar"));
    QCOMPARE(ln2->state(), QStringLiteral("en"));
    QCOMPARE(ln3->state(), QStringLiteral("ar"));
}

void TstReading::shareCopiesThePageAndSaysSo_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("toast");
    QTest::addRow("fa") << "fa"
                        << "در کلیپبورد ذخیره شد";
    QTest::addRow("en") << "en"
                        << "Copied to Clipboard";
}

void TstReading::shareCopiesThePageAndSaysSo() {
    QFETCH(QString, interface);
    QFETCH(QString, toast);
    Stn::lng = interface;
    Stn::shwLng = QStringLiteral("ar");
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    Shw* screen = enter(2, 2);
    QVERIFY(screen);
    tapPart(QStringLiteral("btnShr"));
    const QString expected =
        QStringLiteral("2 (6-16)\r\n\n") + PgeHelper::pgeTxtAr(2, 2) + QStringLiteral(" \n");
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(),
             QStringList{QStringLiteral("text/plain")});
    auto* shown = screen->findChild<Toast>(QStringLiteral("toast"));
    QVERIFY(shown);
    QCOMPARE(shown->parentItem(), screen);
    QCOMPARE(shown->state(), interface);
    QCOMPARE(shown->field(interface)->text(), toast);
}

void TstReading::backReturnsToANewHomeScreen() {
    QVERIFY(enter(2, 1));
    QCOMPARE(Bck::list, (QStringList{QStringLiteral("hme"), QStringLiteral("shw")}));
    tapPart(QStringLiteral("btnR"));
    QTRY_COMPARE(Sel::pgeNum, 2u);
    Screen* reading = m_app->screen();
    tapPart(QStringLiteral("btnBck"));
    QVERIFY(m_app->waitForScreen(Pge::P_Hme));
    QVERIFY(m_app->screen() != reading);
    QCOMPARE(Bck::list, QStringList{QStringLiteral("hme")});
    QCOMPARE(Sel::chpNum, 2u);
    QCOMPARE(Sel::pgeNum, 2u);
}

void TstReading::secondEntryIsInstant() {
    Anm::SHW = 0.44;
    QVERIFY(enter(2, 1));
    tapPart(QStringLiteral("btnBck"));
    QVERIFY(waitForHome());
    const QStringList arabic = Dta::qrnTxtAr;
    Shw* screen = openFromHome(2, 3);
    QVERIFY(screen);
    // Nothing to load and no animation: live before the loop turns.
    QVERIFY(screen->isLive());
    QVERIFY(screen->findChildren<FileLoader*>().isEmpty());
    QVERIFY(Dta::qrnTxtAr.constData() == arabic.constData());
    QCOMPARE(part(QStringLiteral("g101"))->opacity(), 1.0);
    QCOMPARE(part(QStringLiteral("ftr"))->opacity(), 1.0);
}

void TstReading::backspaceDoesNothing() {
    Shw* screen = enter(2, 1);
    QVERIFY(screen);
    QTest::keyClick(m_app->stage()->windowHandle(), Qt::Key_Backspace);
    QTest::keyClick(m_app->stage()->windowHandle(), Qt::Key_Back);
    QTest::qWait(150);
    QCOMPARE(m_app->screen(), screen);
    QVERIFY(screen->isLive());
    QCOMPARE(Bck::list, (QStringList{QStringLiteral("hme"), QStringLiteral("shw")}));
}

void TstReading::remotePlayAndPause_data() {
    QTest::addColumn<QStringList>("payloads");
    QTest::addColumn<qreal>("opacity");
    QTest::addColumn<QString>("button");
    QTest::addRow("pause") << QStringList{"snd_pause"} << 0.5 << "ply";
    QTest::addRow("pause, play") << QStringList{"snd_pause", "snd_play"} << 1.0 << "pus";
    QTest::addRow("pause, other") << QStringList{"snd_pause", "snd_stop"} << 0.5 << "ply";
    QTest::addRow("other") << QStringList{"anything"} << 1.0 << "pus";
}

void TstReading::remotePlayAndPause() {
    QFETCH(QStringList, payloads);
    QFETCH(qreal, opacity);
    QFETCH(QString, button);
    Shw* screen = enter(2, 1);
    QVERIFY(screen);
    auto* sld = screen->child<shw::Sld>(QStringLiteral("sld"));
    auto* ply = screen->child<shw::BtnPly>(QStringLiteral("btnPly"));
    for (const QString& payload : payloads)
        Evt::send(Evt::SND_EVENT, payload);
    QCOMPARE(sld->opacity(), opacity);
    QCOMPARE(ply->state(), button);

    // A removed screen no longer listens.
    Pth::app->go(Pge::P_Hme, true);
    Evt::send(Evt::SND_EVENT,
              opacity == 1.0 ? QStringLiteral("snd_pause") : QStringLiteral("snd_play"));
    QCOMPARE(sld->opacity(), opacity);
}

void TstReading::seekBarTakesTapsOnlyWhileOn() {
    Shw* screen = enter(2, 1);
    QVERIFY(screen);
    tapPart(QStringLiteral("btnAud"));
    Node* bar = part(QStringLiteral("bar"));
    auto* sld = screen->child<shw::Sld>(QStringLiteral("sld"));
    QTRY_VERIFY(bar->isVisible());
    bar->deactivate();
    const QPointF at = bar->mapToScene(QPointF(bar->size().width() * 0.4, 18));
    sendMouse(bar->scene(), QEvent::GraphicsSceneMousePress, at);
    sendMouse(bar->scene(), QEvent::GraphicsSceneMouseRelease, at);
    QCOMPARE(sld->target(), 0.0);
    bar->activate();
    sendMouse(bar->scene(), QEvent::GraphicsSceneMousePress, at);
    sendMouse(bar->scene(), QEvent::GraphicsSceneMouseRelease, at);
    QCOMPARE(sld->target(), std::floor(bar->size().width() * 0.4));
    const QPointF left = bar->mapToScene(QPointF(0, 18));
    sendMouse(bar->scene(), QEvent::GraphicsSceneMousePress, left);
    sendMouse(bar->scene(), QEvent::GraphicsSceneMouseRelease, left);
    QCOMPARE(sld->target(), 0.0);
    // Out of range, as while the duration is unknown: the fill stays.
    sld->setPosition(std::numeric_limits<double>::quiet_NaN());
    sld->setPosition(sld->WID + 1);
    sld->setPosition(-1);
    QCOMPARE(sld->target(), 0.0);
}

QTEST_MAIN(TstReading)
#include "tst_reading.moc"
