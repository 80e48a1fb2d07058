#pragma once

#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QGraphicsObject;
class QParallelAnimationGroup;

// Plays a table of steps on named parts of one display tree. Every step animates one property of
// its parts; it starts when everything before it has ended, or `offset` seconds from then (a
// negative offset overlaps the steps before it). All start values are applied when the timeline
// starts, so a part whose step comes late waits at its start value.
class Timeline : public QObject {
    Q_OBJECT
public:
    // Start value of one part, given the part and its resting value.
    using From = std::function<QVariant(QGraphicsObject* part, const QVariant& rest)>;

    struct Step {
        QStringList parts; // names, or paths "bdy/selPge"; looked up breadth first from the root
        QList<QGraphicsObject*>
            objects;         // parts given directly, after the named ones; nulls skipped
        QByteArray property; // "x", "y", "pos", "opacity", "rotation", "scale"
        QVariant from;       // the same start value for every part
        From fromFn;         // or one worked out per part; neither: the value at the start
        QVariant to;         // invalid: the part's value when the timeline was built
        qreal duration = 0;  // seconds
        QEasingCurve easing = QEasingCurve(QEasingCurve::OutQuad);
        std::optional<qreal> offset; // seconds
    };

    // Resting values are read here, so the tree must be laid out. Parts that are missing are
    // logged and skipped; their steps still take their time.
    Timeline(QGraphicsObject* root, const QList<Step>& steps, QObject* parent = nullptr);

    // Applies the start values and plays. A timeline of length 0 puts every part at rest and
    // reports its end before start() returns.
    void start();
    // While it plays, a press anywhere on the root's scene, or a key, brings it to its end at
    // once; that press goes no further. Set before start().
    void setEndsOnPress(bool on) { m_endsOnPress = on; }
    void pause();
    void resume();
    // Jumps to `ms` from the start; reaching the end reports it.
    void setCurrentTime(int ms);
    int currentTime() const;
    int duration() const { return m_duration; }
    bool isRunning() const;
    bool isFinished() const { return m_finished; }

    // When each step starts and ends, in milliseconds from the start.
    int stepStart(int step) const { return m_starts.value(step); }
    int stepEnd(int step) const { return m_starts.value(step) + m_lengths.value(step); }

    // Parts looked up as the steps do; null (without a complaint) when missing.
    static QGraphicsObject* find(const QGraphicsObject* root, const QString& path);

signals:
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Target {
        QPointer<QGraphicsObject> part;
        int step = 0;
        QVariant from;
        QVariant to;
    };
    void applyStarts();
    void finish();

    QList<Step> m_steps;
    QList<Target> m_targets;
    QList<int> m_starts;
    QList<int> m_lengths;
    int m_duration = 0;
    QParallelAnimationGroup* m_group = nullptr;
    QPointer<QGraphicsObject> m_root;
    QPointer<QObject> m_watched;
    bool m_endsOnPress = false;
    bool m_started = false;
    bool m_finished = false;
};
