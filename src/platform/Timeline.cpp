/*
 * Builds one parallel group from a table of steps, with a sequential lane for each step: a pause
 * up to the step's start, then the animations of its parts side by side. The constructor fixes the
 * times, the resting values and the targets; start() puts the parts at their start values and runs
 * the group. The natural end, a jump to the end and a caught press or key meet in finish(), which
 * reports once. Nothing resets m_started or m_finished, so a timeline plays a single time.
 */
#include "platform/Timeline.h"

#include "platform/Log.h"
#include "platform/Node.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
int toMs(qreal seconds) {
    return std::max(0, int(std::lround(seconds * 1000)));
}

} // namespace

// Each name is searched for below the part found for the name before it. Once one is missing, the
// rest of the path yields null too, and an empty path gives null rather than the root.
QGraphicsObject* Timeline::find(const QGraphicsObject* root, const QString& path) {
    const QGraphicsItem* at = root;
    QGraphicsObject* found = nullptr;
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        found = at ? Node::findIn(at, name) : nullptr;
        at = found;
    }
    return found;
}

Timeline::Timeline(QGraphicsObject* root, const QList<Step>& steps, QObject* parent)
    : QObject(parent)
    , m_steps(steps)
    , m_group(new QParallelAnimationGroup(this))
    , m_root(root) {
    // Start times in seconds first, so that rounding never adds up over a long table.
    qreal end = 0;
    for (const Step& step : m_steps) {
        // A step of 0.5 s followed by one of 0.1 s at offset -0.2 puts the second at 0.3 to 0.4 s;
        // `end` stays at 0.5, so the step after them counts from there.
        const qreal start = std::max<qreal>(0, end + step.offset.value_or(0));
        end = std::max(end, start + step.duration);
        m_starts.append(toMs(start));
        // The difference of two rounded times, not the rounded duration, keeps start plus length
        // on the rounded end: 0.3336 s from 0.3336 s gives 667 - 334 = 333 ms, where rounding
        // alone would give 334 and overrun by one.
        m_lengths.append(toMs(start + step.duration) - toMs(start));
    }
    m_duration = toMs(end);

    const QString rootName = root ? root->objectName() : QStringLiteral("-");
    for (int i = 0; i < m_steps.size(); ++i) {
        const Step& step = m_steps[i];
        auto* lane = new QSequentialAnimationGroup(m_group);
        lane->addPause(m_starts[i]);
        auto* together = new QParallelAnimationGroup;
        QList<std::pair<QGraphicsObject*, QString>> parts;
        for (const QString& name : step.parts) {
            QGraphicsObject* part = root ? find(root, name) : nullptr;
            if (!part) {
                MLOG << "Animation: " << rootName << " has no part " << name << ", skipped";
                continue;
            }
            parts.append({part, name});
        }
        for (QGraphicsObject* part : step.objects) {
            if (part) // a missing one is for the caller to report
                parts.append({part, part->objectName()});
        }
        for (const auto& [part, name] : parts) {
            Target target;
            target.part = part;
            target.step = i;
            const QVariant rest = part->property(step.property.constData());
            if (!rest.isValid()) {
                MLOG << "Animation: " << name << " has no property " << step.property
                     << ", skipped";
                continue;
            }
            target.to = step.to.isValid() ? step.to : rest;
            target.from = step.fromFn ? step.fromFn(part, rest) : step.from;
            m_targets.append(target);

            auto* anim = new QPropertyAnimation(part, step.property);
            anim->setDuration(m_lengths[i]);
            anim->setEasingCurve(step.easing);
            // Without a start value the animation takes the property's value at the moment it
            // begins to run.
            if (target.from.isValid())
                anim->setStartValue(target.from);
            anim->setEndValue(target.to);
            together->addAnimation(anim);
        }
        if (together->animationCount() > 0)
            lane->addAnimation(together);
        else {
            // It was never added to the lane, so no parent would delete it. The pause in its place
            // keeps the group as long as m_duration.
            delete together;
            lane->addPause(m_lengths[i]);
        }
    }
    connect(m_group, &QAbstractAnimation::finished, this, &Timeline::finish);
}

void Timeline::applyStarts() {
    // The first step of a part's property decides where it waits.
    QSet<QPair<QGraphicsObject*, QByteArray>> done;
    for (const Target& target : std::as_const(m_targets)) {
        const QByteArray& property = m_steps[target.step].property;
        if (!target.part || !target.from.isValid())
            continue;
        // Targets stand in table order: a part that fades 0 to 1 and later 1 to 0 waits at 0, not
        // at 1.
        const auto key = qMakePair(target.part.data(), property);
        if (done.contains(key))
            continue;
        done.insert(key);
        target.part->setProperty(property.constData(), target.from);
    }
}

void Timeline::start() {
    if (m_started)
        return;
    m_started = true;
    if (m_duration == 0) {
        // End values are set in table order, so the last step on a property wins.
        for (const Target& target : std::as_const(m_targets)) {
            if (target.part)
                target.part->setProperty(m_steps[target.step].property.constData(), target.to);
        }
        finish();
        return;
    }
    applyStarts();
    if (m_endsOnPress && m_root && m_root->scene()) {
        m_watched = m_root->scene();
        m_watched->installEventFilter(this);
        // Keys come to the window through the application, before any filter installed earlier.
        QCoreApplication::instance()->installEventFilter(this);
    }
    m_group->start();
}

bool Timeline::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // A key is a press too; a modifier alone is only the start of one.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (m_finished || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
            key == Qt::Key_Meta || key == Qt::Key_AltGr)
            return false;
        setCurrentTime(m_duration);
        return true;
    }
    // The application filter sees the events of other objects as well; beyond keys, only the
    // scene's own events matter here.
    if (watched != m_watched)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::TouchBegin:
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    // Taken here, the press reaches no part, so its release finds none either.
    event->accept();
    if (!m_finished)
        setCurrentTime(m_duration);
    return true;
}

void Timeline::pause() {
    if (m_group->state() == QAbstractAnimation::Running)
        m_group->pause();
}

void Timeline::resume() {
    if (m_group->state() == QAbstractAnimation::Paused)
        m_group->resume();
}

void Timeline::setCurrentTime(int ms) {
    if (!m_started)
        start();
    // Checked after start(), because a timeline of length 0 is already finished when that returns.
    if (m_finished)
        return;
    m_group->setCurrentTime(std::clamp(ms, 0, m_duration));
}

int Timeline::currentTime() const {
    return m_finished ? m_duration : m_group->currentTime();
}

bool Timeline::isRunning() const {
    return m_group->state() == QAbstractAnimation::Running;
}

void Timeline::finish() {
    if (m_finished)
        return;
    // Set before the signal, so a slot that calls back into the timeline finds it finished and
    // cannot cause a second report.
    m_finished = true;
    if (m_watched) {
        m_watched->removeEventFilter(this);
        QCoreApplication::instance()->removeEventFilter(this);
    }
    emit finished();
}
