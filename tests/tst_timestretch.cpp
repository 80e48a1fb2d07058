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

// The whole of `pcm` through one stretcher, put in `block` frames at a time.
QByteArray stretch(const QByteArray& pcm, double rate, int block) {
    TimeStretch stretcher(rate);
    QByteArray out;
    const auto* in = reinterpret_cast<const qint16*>(pcm.constData());
    const qint64 frames = pcm.size() / 4;
    auto drain = [&] {
        const qint64 n = stretcher.available();
        const qsizetype at = out.size();
        out.resize(at + n * 4);
        out.resize(at + stretcher.take(reinterpret_cast<qint16*>(out.data() + at), n) * 4);
    };
    for (qint64 f = 0; f < frames; f += block) {
        stretcher.put(in + 2 * f, qMin<qint64>(block, frames - f));
        drain();
    }
    stretcher.finish();
    drain();
    return out;
}
} // namespace

class TstTimeStretch : public QObject {
    Q_OBJECT
private slots:
    void fasterAtTheSamePitch_data() {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("block");
        QTest::addRow("a voice's low tone, put in whole") << 150.0 << 3 * RATE;
        QTest::addRow("a voice's low tone, put in as decoded") << 150.0 << 4096;
        QTest::addRow("a voice's high tone, put in as decoded") << 440.0 << 4096;
        QTest::addRow("a voice's high tone, put in small pieces") << 440.0 << 100;
    }
    void fasterAtTheSamePitch() {
        QFETCH(double, hz);
        QFETCH(int, block);
        const QByteArray in = tone(hz, 3);
        const QByteArray out = stretch(in, 1.375, block);
        // As long as the input over the rate, give or take what the stretcher holds back at the
        // end (under 10 ms).
        QVERIFY2(qAbs(out.size() / 4 - qint64(in.size() / 4 / 1.375)) < RATE / 100,
                 qPrintable(QString::number(out.size() / 4)));
        double inHz = 0, inRms = 0, outHz = 0, outRms = 0;
        measure(in, &inHz, &inRms);
        measure(out, &outHz, &outRms);
        QVERIFY2(qAbs(outHz - inHz) < inHz * 0.02, qPrintable(QString::number(outHz)));
        QVERIFY2(qAbs(outRms - inRms) < inRms * 0.1, qPrintable(QString::number(outRms)));
    }

    // The output does not depend on how the input was cut up: the pipeline puts in what the
    // decoder gives, a page's join and a rate change land anywhere.
    void theSameWhateverThePieces() {
        const QByteArray in = tone(220, 2);
        QCOMPARE(stretch(in, 1.375, 333), stretch(in, 1.375, 4096));
    }
};

QTEST_GUILESS_MAIN(TstTimeStretch)
#include "tst_timestretch.moc"
