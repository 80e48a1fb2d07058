#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class QProcess;

// A PulseAudio pipe sink of its own and everything played into it, read off its FIFO as it
// comes: exactly the samples heard, in order. A silent stream asking for 10 ms of latency keeps
// the sink's buffer short, as a sound card's is. Make it before the process first plays, so
// that the player's first look at the outputs finds it; one per process.
class SinkCapture {
public:
    SinkCapture();
    ~SinkCapture();

    // The sink is loaded and listed; otherwise why() says what failed.
    bool isReady() const { return m_ready; }
    QString why() const { return m_why; }
    // The sink's device id, for PcmPlayer.
    QByteArray deviceId() const { return m_name.toUtf8(); }
    void clear();
    // The left channel of everything heard since the last clear().
    std::vector<qint16> left() const;

private:
    void run();

    QTemporaryDir m_dir;
    QString m_name;
    QString m_module;
    QString m_why;
    QProcess* m_quiet = nullptr;
    bool m_ready = false;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<qint16> m_left;
    std::thread m_thread;
};

// How a heard sequence follows an expected one: where it starts, how much of the expected was
// heard in order, and the faults on the way.
struct Following {
    qint64 start = -1;      // index in the heard samples where the expected first sample is
    qint64 matched = 0;     // expected samples heard in order
    qint64 lost = 0;        // expected samples skipped
    qint64 doubled = 0;     // expected samples heard twice
    qint64 inserted = 0;    // heard samples that are not in the expected, silence not counted
    qint64 silence = 0;     // silent samples heard inside the expected
    qint64 next = 0;        // the first expected sample not reached
    qint64 firstFault = -1; // expected index of the first fault
    QString describe() const;
};

// Walks `heard` against `expected`, re-finding its place after a fault. Sample values may differ
// by `tolerance`.
Following follow(const std::vector<qint16>& heard, const std::vector<qint16>& expected,
                 int tolerance = 2);

// The left channel of a recording as the player's decoder gives it, from `fromFrame` on,
// stretched to `rate` when it is not 1 (as one stretcher over the whole, put in as decoded).
std::vector<qint16> decodedLeft(const QString& file, qint64 fromFrame = 0, double rate = 1);

// Writes `seconds` of noise, distinct for every `seed`, as an mp3 at `mp3`; false when sox or
// lame fail. Noise makes every stretch of samples unique, so a skip or a repeat cannot hide.
bool makeNoise(const QString& mp3, double seconds, int seed);

// Where Arabic reciter 1's recording of chapter page `pge` of chapter `chp` lies in a content
// folder.
QString reciterPage(const QString& root, int chp, int pge);

// The process's resident memory in bytes.
qint64 residentBytes();
