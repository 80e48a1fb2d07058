#include "AudioFixture.h"
#include "Shown.h"

#include "interface/reading/PlayButton.h"
#include "interface/reading/SeekBar.h"
#include "interface/reading/SeekFill.h"
#include "platform/Stage.h"
#include "services/PlayerChoice.h"
#include "services/Recitation.h"
#include "services/Settings.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {
// Chapter 1 has a single page; its recording here lasts 12 s.
constexpr int CHP = 1;
constexpr int RECORDING_MS = 12000;
} // namespace

// The seek bar's fill as the window shows it, while the page's recording plays.
class TstSeekBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(!makeShortContent(m_dir, CHP, 1, RECORDING_MS).isEmpty()); }
    void cleanup() {
        if (m_fix && m_fix->run.player())
            m_fix->player().destroy();
        m_fix.reset();
    }

    void paintedFillFollowsThePositionAndTheTaps() {
        m_fix = std::make_unique<AudioFixture>(m_dir.path());
        QVERIFY(m_fix->start());
        QVERIFY(!m_fix->player().isNative());
        AppHarness::current().settings().textLanguage = QStringLiteral("ar");
        AppHarness::current().settings().reciter = QStringLiteral("1");
        AppHarness::current().settings().audioMode = QStringLiteral("pge");
        QVERIFY(m_fix->enter(CHP, 1));
        m_fix->tap(QStringLiteral("btnAud"));
        QTRY_VERIFY_WITH_TIMEOUT(bar()->isVisible() && bar()->isOn(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(m_fix->player().duration() > 0, 15000);
        const qreal wid = sld()->WID;

        // The knob leaves the start as the recording plays.
        QTRY_VERIFY_WITH_TIMEOUT(knob() > 0.1 * wid, 20000);
        // A tap moves it there, forward and back.
        tapBar(0.75);
        QTRY_VERIFY_WITH_TIMEOUT(knob() > 0.75 * wid - 2, 5000);
        tapBar(0.1);
        QTRY_VERIFY_WITH_TIMEOUT(knob() < 0.4 * wid, 5000);

        // Paused, the fill comes to rest where the last refresh sent it: the window shows that.
        m_fix->tap(QStringLiteral("btnPly"));
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isOn(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(sld()->fill() == sld()->target(), 5000);
        const qreal rest = sld()->target();
        QTRY_VERIFY2_WITH_TIMEOUT(
            std::abs(knob() - rest) <= 1.5,
            qPrintable(QStringLiteral("painted at %1, resting at %2").arg(knob()).arg(rest)), 5000);
        QVERIFY(rest > 0);
        QVERIFY(rest <= wid * m_fix->player().position() / m_fix->player().duration() + 1);
    }

private:
    Reading::SeekBar* bar() const { return m_fix->part<Reading::SeekBar>(QStringLiteral("bar")); }
    Reading::SeekFill* sld() const { return m_fix->part<Reading::SeekFill>(QStringLiteral("sld")); }

    // A press on the seek bar at a fraction of its width; the bar acts on the press.
    void tapBar(double fraction) {
        Reading::SeekBar* b = bar();
        const QPointF at =
            b->mapToScene(QPointF(b->size().width() * fraction, b->size().height() / 2));
        sendMouse(b->scene(), QEvent::GraphicsSceneMousePress, at);
        sendMouse(b->scene(), QEvent::GraphicsSceneMouseRelease, at);
    }

    // The centre of the painted knob along the fill, in the fill's own units; NaN when the
    // window shows no knob.
    qreal knob() const {
        Stage* stage = m_fix->run.stage();
        const QImage shown = shownPixels(stage);
        Reading::SeekFill* fill = sld();
        // From the fill's units to the window's pixels.
        const QTransform toWindow =
            fill->sceneTransform() * stage->viewportTransform() *
            QTransform::fromTranslate(stage->viewport()->mapTo(stage, QPoint(0, 0)).x(),
                                      stage->viewport()->mapTo(stage, QPoint(0, 0)).y());
        const int y = qFloor(toWindow.map(QPointF(0, Reading::SeekFill::HEIGHT / 2)).y());
        const QRect box = shownRect(fill, stage);
        if (shown.isNull() || y < 0 || y >= shown.height())
            return std::numeric_limits<qreal>::quiet_NaN();
        // The knob's dark green, which nothing else on the bar has.
        qreal sum = 0;
        int count = 0;
        for (int x = qMax(0, box.left()); x <= qMin(shown.width() - 1, box.right()); ++x) {
            const QColor c = QColor::fromRgb(shown.pixel(x, y));
            if (c.red() < 60 && c.green() < 100 && c.blue() < 100 && c.green() > c.red()) {
                sum += x;
                ++count;
            }
        }
        if (count == 0)
            return std::numeric_limits<qreal>::quiet_NaN();
        return toWindow.inverted().map(QPointF(sum / count + 0.5, y)).x();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<AudioFixture> m_fix;
};

QTEST_MAIN(TstSeekBar)
#include "tst_seekbar.moc"
