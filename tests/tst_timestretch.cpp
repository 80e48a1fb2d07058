#include "platform/TimeStretch.h"

#include <QtTest>

#include <cmath>

namespace {
constexpr int RATE = 44100;

QByteArray tone(double hz, double seconds) {
    const int frames = int(seconds * RATE);
    QByteArray pcm(frames * 4, Qt::Uninitialized);
    auto* s = reinterpret_cast<qint16*>(pcm.data());
    for (int f = 0; f < frames; ++f)
        s[2 * f] = s[2 * f + 1] = qint16(12000 * std::sin(2 * M_PI * hz * f / RATE));
    return pcm;
}

// Frequency from the rising zero crossings, and loudness, of the left channel's middle half.
void measure(const QByteArray& pcm, double* hz, double* rms) {
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    const int frames = int(pcm.size() / 4);
    const int from = frames / 4;
    const int to = frames * 3 / 4;
    int rising = 0;
    double sum = 0;
    for (int f = from; f < to; ++f) {
        if (s[2 * (f - 1)] < 0 && s[2 * f] >= 0)
            ++rising;
        sum += double(s[2 * f]) * s[2 * f];
    }
    *hz = rising * double(RATE) / (to - from);
    *rms = std::sqrt(sum / (to - from));
}
} // namespace

class TstTimeStretch : public QObject {
    Q_OBJECT
private slots:
    void fasterAtTheSamePitch_data() {
        QTest::addColumn<double>("hz");
        QTest::addRow("a voice's low tone") << 150.0;
        QTest::addRow("a voice's high tone") << 440.0;
    }
    void fasterAtTheSamePitch() {
        QFETCH(double, hz);
        const QByteArray in = tone(hz, 3);
        const QByteArray out = TimeStretch::stretch(in, 1.375);
        QCOMPARE(out.size() / 4, qint64(in.size() / 4 / 1.375));
        double inHz = 0, inRms = 0, outHz = 0, outRms = 0;
        measure(in, &inHz, &inRms);
        measure(out, &outHz, &outRms);
        QVERIFY2(qAbs(outHz - inHz) < inHz * 0.02, qPrintable(QString::number(outHz)));
        QVERIFY2(qAbs(outRms - inRms) < inRms * 0.1, qPrintable(QString::number(outRms)));
    }

    void normalSpeedIsUntouched() {
        const QByteArray in = tone(440, 1);
        QCOMPARE(TimeStretch::stretch(in, 1.0), in);
    }
};

QTEST_GUILESS_MAIN(TstTimeStretch)
#include "tst_timestretch.moc"
