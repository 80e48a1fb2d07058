/*
 * Shows toasts on screens and checks their timing, placement, language styling and lifetime. A
 * toast starts transparent; show() attaches it to a container, picks the text field for the
 * language and starts an animation group. The tests fetch that group with animation() and seek it
 * instead of waiting, so animation() is used only after show(). Reaching the end emits finished,
 * takes the toast off its container and leads to its deletion, which is why tests that run that
 * far hold it in a QPointer.
 */
#include "AppHarness.h"

#include "interface/shared/Toast.h"
#include "interface/shell/Screen.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "platform/FontRegistry.h"
#include "platform/TextField.h"
#include "services/Fonts.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QSequentialAnimationGroup>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {
// A cursor's charFormat() describes the character just before it, so position 1 reads the first
// character. The document must not be empty.
QTextCharFormat charsOf(TextField* f) {
    QTextCursor c(f->document());
    c.setPosition(1);
    return c.charFormat();
}
} // namespace

class TstToast : public QObject {
    Q_OBJECT
private slots:

    // Phases with the default hold: in over 1 s, held to 3.5 s, out by 4.5 s, then removed.
    void phases_data() {
        // The total is one second in, the hold, and one second out: 1000 + 2500 + 1000 = 4500.
        QTest::addColumn<qreal>("hold");
        QTest::addColumn<int>("total");
        QTest::addRow("default hold") << 2.5 << 4500;
        QTest::addRow("no hold") << 0.0 << 2000;
        QTest::addRow("long hold") << 5.0 << 7000;
    }
    void phases() {
        QFETCH(qreal, hold);
        QFETCH(int, total);
        // Declared before the scene, so it outlives the screen, which the scene owns and deletes.
        Services services;
        QGraphicsScene scene;
        auto* screen = new Screen(QStringLiteral("shw"), services);
        scene.addItem(screen);
        QPointer<Toast> toast = new Toast;
        QVERIFY(toast->opacity() == 0);
        // The default row leaves the argument out, so it tests the default value of show() itself;
        // passing 2.5 would hide a changed default.
        if (qFuzzyCompare(hold, 2.5))
            toast->show(screen, QStringLiteral("Copied to Clipboard"));
        else
            toast->show(screen, QStringLiteral("Copied to Clipboard"), hold);
        QSequentialAnimationGroup* anim = toast->animation();
        // Stops the clock so that just the seeks below move the opacity.
        anim->pause();
        QCOMPARE(anim->totalDuration(), total);
        QCOMPARE(toast->parentItem(), screen);

        anim->setCurrentTime(0);
        QCOMPARE(toast->opacity(), 0.0);
        anim->setCurrentTime(500);
        // A wide band around the middle of the fade, so the check doesn't tie the easing to an
        // exact value.
        QVERIFY(toast->opacity() > 0.2 && toast->opacity() < 0.8);
        // Covers the hold with both its edges: 1000 to 3500 by default, and the single moment 1000
        // when there is no hold.
        for (int t = 1000; t <= total - 1000; t += 250) {
            anim->setCurrentTime(t);
            QCOMPARE(toast->opacity(), 1.0);
        }
        anim->setCurrentTime(total - 500);
        QVERIFY(toast->opacity() > 0.2 && toast->opacity() < 0.8);

        QSignalSpy finished(toast.data(), &Toast::finished);
        anim->setCurrentTime(total);
        QCOMPARE(finished.count(), 1);
        // The toast must have left the screen as soon as the end is reached, while the object
        // itself may go later, so the next check lets the event loop run.
        QCOMPARE(screen->childItems().size(), 0);
        QTRY_VERIFY(toast.isNull());
    }

    void placedCentredOnTopOfTheContainer() {
        Services services;
        QGraphicsScene scene;
        auto* screen = new Screen(QStringLiteral("shw"), services);
        scene.addItem(screen);
        auto* below = new Node(QStringLiteral("bdy"), screen);
        below->setSize(QSizeF(600, 1000));
        // A raised z value makes this a real test of stacking: a toast left at the default z of 0
        // would be drawn beneath it.
        below->setZValue(3);
        auto* first = new Toast;
        first->show(screen, QStringLiteral("one"));
        auto* second = new Toast;
        second->show(screen, QStringLiteral("two"));
        for (Toast* t : {first, second}) {
            t->animation()->pause();
            // 2000 lies within the hold, so both toasts are fully opaque when the scene is
            // queried.
            t->animation()->setCurrentTime(2000);
        }
        QCOMPARE(first->mapRectToParent(first->boundingRect()).center(), QPointF(300, 850));
        QCOMPARE(first->size(), QSizeF(353.25, 82.95));
        // Later toasts stack over earlier ones, and all over what the screen already held.
        QList<QGraphicsItem*> onTop;
        // items() lists the topmost first. The filter drops whatever else lies at that point, such
        // as the screen and the toasts' own children.
        for (QGraphicsItem* item : scene.items(QPointF(300, 850))) {
            if (item == below || qobject_cast<Toast*>(item->toGraphicsObject()))
                onTop.append(item);
        }
        QCOMPARE(onTop, (QList<QGraphicsItem*>{second, first, below}));
    }

    void languageStyle_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qreal>("shift");
        // The two rows differ in font, direction and baseline shift; size, colour, alignment and
        // box are shared and checked as constants below.
        QTest::addRow("fa") << "fa" << QStringLiteral("در کلیپبورد ذخیره شد") << Fonts::TITR
                            << int(Qt::RightToLeft) << 0.0;
        QTest::addRow("en") << "en" << QStringLiteral("Copied to Clipboard") << Fonts::FRANKLIN
                            << int(Qt::LeftToRight) << -21.0;
    }
    void languageStyle() {
        QFETCH(QString, lng);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, direction);
        QFETCH(qreal, shift);
        Services services;
        // Must be set before show(), which is where the toast takes on the language.
        services.settings().language = lng;
        QGraphicsScene scene;
        auto* screen = new Screen(QStringLiteral("shw"), services);
        scene.addItem(screen);
        auto* toast = new Toast;
        // A new toast is in state "fa" whatever the settings say; show() switches it.
        QCOMPARE(toast->state(), QStringLiteral("fa"));
        toast->show(screen, text);
        QCOMPARE(toast->state(), lng);
        TextField* field = toast->field(lng);
        QVERIFY(field->isVisible());
        // Both language fields exist at once, so the unused one has to be hidden or the two would
        // overlap.
        QVERIFY(!toast->field(lng == "fa" ? "en" : "fa")->isVisible());
        QCOMPARE(field->text(), text);
        QCOMPARE(field->box(), QSizeF(353.25, 82.95));
        QCOMPARE(int(field->direction()), direction);
        QCOMPARE(field->baseFormat().shift, shift);
        QCOMPARE(field->baseFormat().alignment, Qt::AlignHCenter);
        const QTextCharFormat cf = charsOf(field);
        // The Fonts constant is a lookup key; the text carries the family name that the registry
        // returns for it.
        QCOMPARE(cf.fontFamilies().toStringList().value(0), FontRegistry::family(family));
        QCOMPARE(cf.font().pixelSize(), 38);
        QCOMPARE(cf.foreground().color(), QColor(0xe8, 0xf6, 0xa4));
        // One line, inside the pill.
        QCOMPARE(field->document()->firstBlock().layout()->lineCount(), 1);
        // A single line alone would not prove a fit, since unwrapped text can run past the box;
        // the ideal width must stay within it too.
        QVERIFY(field->document()->idealWidth() <= 353.25);
    }

    // A toast left running on a screen that the shell removed ends inside that screen.
    void outlivesItsScreenSwitch() {
        AppHarness run;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        // Both are QPointers because the screen switch may delete the old screen, and the toast
        // with it.
        QPointer<Screen> home = run.screen();
        QPointer<Toast> toast = new Toast;
        // A hold of 0 gives the shortest run, 2000 ms.
        toast->show(home, QStringLiteral("Copied to Clipboard"), 0);
        run.app()->go(ScreenKeys::READING);
        QVERIFY(run.waitForScreen(ScreenKeys::READING));
        const auto items = run.screen()->childItems();
        for (QGraphicsItem* item : items)
            QVERIFY(item != toast.data());
        // The toast may already be gone with its screen. If it is still there, seeking to the end
        // must remove it without help from the new screen.
        if (toast)
            toast->animation()->setCurrentTime(toast->animation()->totalDuration());
        QTRY_VERIFY(toast.isNull());
    }

    void shownOnlyOnce() {
        Services services;
        QGraphicsScene scene;
        auto* screen = new Screen(QStringLiteral("shw"), services);
        scene.addItem(screen);
        auto* toast = new Toast;
        toast->show(screen, QStringLiteral("one"));
        QSequentialAnimationGroup* anim = toast->animation();
        // A second valid container in the same scene, so the repeated show() can't be turned down
        // for a bad target.
        auto* other = new Node(QStringLiteral("hme"));
        scene.addItem(other);
        toast->show(other, QStringLiteral("two"));
        // The second call must change nothing: same animation object, same parent, same text. The
        // language isn't set here, so the text is expected in the "fa" field.
        QCOMPARE(toast->animation(), anim);
        QCOMPARE(toast->parentItem(), screen);
        QCOMPARE(toast->field("fa")->text(), QStringLiteral("one"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it for
// the test to link.
QTEST_MAIN(TstToast)
#include "tst_toast.moc"
