/*
 * Records what reaches a PulseAudio sink and compares it, sample by sample, with what a recording
 * decodes to. A background thread drains the sink's FIFO into a buffer guarded by a mutex, and
 * left() hands out copies of it. follow() lines such a copy up with the output of decodedLeft()
 * and counts what was skipped, repeated or added. The other helpers make recordings to play, name
 * their place and measure the process's memory.
 */
#include "SinkCapture.h"

#include "platform/IoModule.h"
#include "platform/PcmDecoder.h"
#include "platform/TimeStretch.h"
#include "services/Quran.h"
#include "services/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// A step that fails returns early with m_ready still false and the reason in m_why; the destructor
// then releases only what had been set up by that point.
SinkCapture::SinkCapture() {
    const QString fifo = m_dir.path() + QStringLiteral("/sink.fifo");
    if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0) {
        m_why = QStringLiteral("cannot make ") + fifo;
        return;
    }
    // The process id keeps apart the sinks of tests that run side by side.
    m_name = QStringLiteral("mirvale_capture_%1").arg(getpid());
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("load-module"), QStringLiteral("module-pipe-sink"),
                 QStringLiteral("sink_name=") + m_name, QStringLiteral("file=") + fifo,
                 QStringLiteral("format=s16le"), QStringLiteral("rate=44100"),
                 QStringLiteral("channels=2"), QStringLiteral("use_system_clock_for_timing=yes")});
    pactl.waitForFinished();
    // On success pactl prints the index of the loaded module, which the destructor needs to unload
    // it.
    m_module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    if (pactl.exitCode() != 0 || m_module.isEmpty()) {
        m_why = QStringLiteral("no PulseAudio pipe sink (is a PulseAudio server up?)");
        return;
    }
    // Without O_NONBLOCK, opening the FIFO could wait for a writer, and a read with no data would
    // keep run() from noticing m_stop.
    m_fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    m_thread = std::thread([this] { run(); });
    m_quiet = new QProcess();
    // This input never ends, and zero bytes are silence in signed 16-bit samples, so the stream
    // lasts until the destructor kills it.
    m_quiet->setStandardInputFile(QStringLiteral("/dev/zero"));
    m_quiet->start(QStringLiteral("pacat"),
                   {QStringLiteral("--playback"), QStringLiteral("--raw"),
                    QStringLiteral("--latency-msec=10"), QStringLiteral("--device=") + m_name});
    m_quiet->waitForStarted();
    // Listed by the server before the player's first look at the outputs.
    m_ready = QTest::qWaitFor(
        [this] {
            QProcess list;
            list.start(QStringLiteral("pactl"),
                       {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
            list.waitForFinished();
            return list.readAllStandardOutput().contains(deviceId());
        },
        5000);
    if (!m_ready)
        m_why = QStringLiteral("the pipe sink is not listed");
}

SinkCapture::~SinkCapture() {
    if (m_quiet) {
        m_quiet->kill();
        m_quiet->waitForFinished();
        delete m_quiet;
    }
    // The thread reads from m_fd until it sees m_stop, so it is joined before the descriptor is
    // closed.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_module.isEmpty())
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), m_module});
}

void SinkCapture::run() {
    std::vector<qint16> buf(8192);
    while (!m_stop) {
        const ssize_t n = m_fd < 0 ? -1 : ::read(m_fd, buf.data(), buf.size() * 2);
        // No writer or no data yet is not an end: the thread pauses for 2 ms and tries again.
        if (n <= 0) {
            usleep(2000);
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // n counts bytes, so n / 2 is the number of 16-bit values, and a step of two keeps the
        // left one of each pair. A full read of 16384 bytes holds 8192 values and adds 4096
        // samples.
        for (ssize_t i = 0; i + 1 < n / 2; i += 2)
            m_left.push_back(buf[size_t(i)]);
    }
}

void SinkCapture::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_left.clear();
}

std::vector<qint16> SinkCapture::left() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_left;
}

QString Following::describe() const {
    return QStringLiteral("start %1, %2 heard in order up to %3, %4 lost, %5 doubled, %6 added, "
                          "first fault at %7")
        .arg(start)
        .arg(matched)
        .arg(next)
        .arg(lost)
        .arg(doubled)
        .arg(inserted)
        .arg(firstFault);
}

namespace {
// Samples that must agree for a place to count as found.
constexpr qint64 RUN = 48;
// The largest absolute value at which an extra heard sample still counts as silence.
constexpr qint64 QUIET = 64;

// Near the end of the expected samples only those left are compared, so with 10 left, 10 must
// agree. A comparison that would run past the end of the heard samples is no match.
bool runMatches(const std::vector<qint16>& heard, qint64 h, const std::vector<qint16>& expected,
                qint64 e, int tolerance) {
    const qint64 n = qMin<qint64>(RUN, qint64(expected.size()) - e);
    if (n <= 0 || h < 0 || h + n > qint64(heard.size()))
        return false;
    for (qint64 i = 0; i < n; ++i)
        if (std::abs(int(heard[size_t(h + i)]) - int(expected[size_t(e + i)])) > tolerance)
            return false;
    return true;
}
} // namespace

// Keeps one index in each sequence, h in the heard and e in the expected, and moves both while the
// samples agree. When they differ, it first tries to move e alone, then h alone. If the opening of
// the expected is never found, start stays -1 and nothing is counted.
Following follow(const std::vector<qint16>& heard, const std::vector<qint16>& expected,
                 int tolerance) {
    Following f;
    const qint64 nh = qint64(heard.size());
    const qint64 ne = qint64(expected.size());
    for (qint64 h = 0; h + RUN <= nh && f.start < 0; ++h)
        if (runMatches(heard, h, expected, 0, tolerance))
            f.start = h;
    if (f.start < 0)
        return f;
    // How far to look for the place again: a second either way.
    constexpr qint64 REACH = 44100;
    qint64 h = f.start;
    qint64 e = 0;
    while (h < nh && e < ne) {
        if (std::abs(int(heard[size_t(h)]) - int(expected[size_t(e)])) <= tolerance) {
            ++h;
            ++e;
            ++f.matched;
            continue;
        }
        // Too few heard samples are left to recognise a place by, so the walk ends without
        // counting a fault.
        if (h + RUN > nh)
            break;
        if (f.firstFault < 0)
            f.firstFault = e;
        bool found = false;
        // Something skipped or repeated: the heard samples go on elsewhere in the expected.
        for (qint64 d = 1; d <= REACH && !found; ++d) {
            // The nearest place wins, and at equal distance the one ahead. With e at 1000, heard
            // samples that go on at 1300 add 300 to lost, and ones that go on at 900 add 100 to
            // doubled; h stays where it is.
            for (qint64 to : {e + d, e - d}) {
                if (to >= 0 && to < ne && runMatches(heard, h, expected, to, tolerance)) {
                    if (to > e)
                        f.lost += to - e;
                    else
                        f.doubled += e - to;
                    e = to;
                    found = true;
                    break;
                }
            }
        }
        if (found)
            continue;
        // Something heard that is not in the expected (silence of a pause, say): the expected
        // goes on later.
        qint64 skip = 1;
        while (h + skip + RUN <= nh && !runMatches(heard, h + skip, expected, e, tolerance))
            ++skip;
        // The expected samples never resume, so the rest of the heard ones is left uncounted and
        // next stays at e.
        if (h + skip + RUN > nh)
            break;
        // Each sample passed over is judged by itself: a gap of 500 zeros adds 500 to silence and
        // nothing to inserted.
        for (qint64 i = h; i < h + skip; ++i)
            (std::abs(int(heard[size_t(i)])) <= QUIET ? f.silence : f.inserted) += 1;
        h += skip;
    }
    f.next = e;
    return f;
}

// The result is empty when there is no media module or when the file cannot be opened or
// positioned.
std::vector<qint16> decodedLeft(const QString& file, qint64 fromFrame, double rate) {
    std::vector<qint16> left;
    const IoModule::Factories* io = IoModule::factories(IoModule::Media);
    if (!io)
        return left;
    std::unique_ptr<PcmDecoder> decoder(io->decoder());
    if (!decoder->open(file) || !decoder->seek(fromFrame))
        return left;
    // At rate 1 there is no stretcher, and the decoded samples are kept unchanged.
    std::unique_ptr<TimeStretch> stretch(qFuzzyCompare(rate, 1.0) ? nullptr
                                                                  : new TimeStretch(rate));
    std::vector<qint16> pcm(4096 * 2);
    auto keep = [&left](const qint16* s, qint64 frames) {
        for (qint64 i = 0; i < frames; ++i)
            left.push_back(s[2 * i]);
    };
    auto drain = [&] {
        std::vector<qint16> out(size_t(stretch->available()) * 2);
        keep(out.data(), stretch->take(out.data(), stretch->available()));
    };
    for (;;) {
        const qint64 n = decoder->read(pcm.data(), 4096);
        if (n <= 0)
            break;
        if (!stretch) {
            keep(pcm.data(), n);
            continue;
        }
        stretch->put(pcm.data(), n);
        drain();
    }
    if (stretch) {
        // The input has ended, so the stretcher is told to finish and is then emptied of what it
        // still gives out.
        stretch->finish();
        drain();
    }
    return left;
}

// The seed sets the cutoff of the lowpass filter: seed 3 gives 1500 + 400 * 3 = 2700 Hz. lame runs
// only if sox succeeded, and the intermediate WAV file is removed either way.
bool makeNoise(const QString& mp3, double seconds, int seed) {
    QDir().mkpath(QFileInfo(mp3).path());
    const QString wav = mp3 + QStringLiteral(".wav");
    // Repeatable noise, made distinct by its filter.
    const int ok = QProcess::execute(
        QStringLiteral("sox"),
        {QStringLiteral("-R"), QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-r"),
         QStringLiteral("44100"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
         QStringLiteral("16"), wav, QStringLiteral("synth"), QString::number(seconds, 'f', 3),
         QStringLiteral("whitenoise"), QStringLiteral("lowpass"),
         QString::number(1500 + 400 * seed), QStringLiteral("gain"), QStringLiteral("-n"),
         QStringLiteral("-8")});
    const bool done = ok == 0 && QProcess::execute(QStringLiteral("lame"),
                                                   {QStringLiteral("--quiet"), QStringLiteral("-b"),
                                                    QStringLiteral("96"), wav, mp3}) == 0;
    QFile::remove(wav);
    return done;
}

// The file is named by what quranPage() gives for the chapter and page together, not by pge
// itself.
QString reciterPage(const QString& root, int chp, int pge) {
    return root + QStringLiteral("/Audio-quran/_qaari1/") + Strings::threeDigits(unsigned(chp)) +
           QStringLiteral("/Page") + Strings::threeDigits(unsigned(Quran::quranPage(chp, pge))) +
           QStringLiteral(".mp3");
}

// The kernel gives the figure in kB: from "VmRSS: 1234 kB" the number after the label is taken,
// and 1234 * 1024 gives 1263616. The result is -1 when the file cannot be opened or has no such
// line.
qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}
