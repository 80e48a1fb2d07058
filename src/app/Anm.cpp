/*
 * Turns entry tables into running timelines and wobbles single controls. A table function lists
 * which named parts move, how, and for how long in units of the entry's duration. play() scales
 * these by the duration it is given, gets the animated property from propertyOf() and the start
 * value from fromOf(), then starts a Timeline whose end sends PAGE_ANIM_DONE. The durations are
 * shared static state, read anew at each entry. rotate() works apart from the tables, with Qt's
 * own animations.
 */
#include "ast/Anm.h"

#include "app/Pth.h"
#include "app/Screen.h"
#include "ast/Evt.h"
#include "platform/Log.h"
#include "platform/RunState.h"
#include "platform/Timeline.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <algorithm>

qreal Anm::TIME = Anm::DEF;
qreal Anm::HME = Anm::DEFPge;
qreal Anm::SHW = Anm::DEFPge;
qreal Anm::KBD = Anm::DEFPge;
qreal Anm::STN = Anm::DEFPge;
qreal Anm::ABT = Anm::DEFPge;

namespace {
using M = Anm::Motion;
// The size of the design surface in the root's coordinates; the edges that parts enter from are
// computed from it.
constexpr qreal SURFACE_W = 600;
constexpr qreal SURFACE_H = 1000;
// Offsets are fractions of the entry's duration: with a duration of 0.44, play() turns this one
// into -0.22.
constexpr qreal HALF = -0.5;
constexpr qreal STAGGER = -1 / 1.5;
// rotate() names its animations so that a later call on the same control can find and stop them.
const QString ROTATE_NAME = QStringLiteral("anmRotate");

// The wobble started last, on whichever control. The animation deletes itself when it stops, and
// QPointer then turns null, so a test for null is enough before using it.
QPointer<QSequentialAnimationGroup> s_wobble;

// The part as drawn, in the root's coordinates.
QRectF extent(const QGraphicsObject* root, const QGraphicsObject* part) {
    // The children's rectangle is included because a part may draw through its children and have
    // little or no area of its own.
    return root->mapRectFromItem(part, part->boundingRect() | part->childrenBoundingRect());
}

// A shift measured on the root turned into one of the part's own position.
QPointF inParent(const QGraphicsObject* root, const QGraphicsObject* part, QPointF shift) {
    // The timeline moves a part by its own x and y, which count in its parent's coordinates. A
    // parent that is the root needs no conversion.
    const QGraphicsItem* parent = part->parentItem();
    if (!parent || parent == root)
        return shift;
    // Subtracting the mapped origin cancels the parent's position and leaves its scale and
    // rotation. Under a parent scaled to 0.5, a shift of 80 on the root becomes 160.
    return root->mapToItem(parent, shift) - root->mapToItem(parent, QPointF());
}

// The keypad's centre tile as a position beside `tile`.
QPointF kbdCentreFor(const QGraphicsObject* tile, const QGraphicsObject* centre) {
    // pos() counts in the coordinates of an item's own parent, so the two tiles can be compared
    // only after the centre's position is mapped into the tile's parent.
    const QGraphicsItem* parent = tile->parentItem();
    return parent ? parent->mapFromItem(centre->parentItem(), centre->pos()) : centre->pos();
}

// Must agree with fromOf(): a motion on "pos" needs a point as its start value, the others a
// number. The default covers the vertical motions FromBelowScreen, Rise, RiseSmall and Drop.
QByteArray propertyOf(M motion) {
    switch (motion) {
    case M::FadeIn:
        return "opacity";
    case M::FromRight:
    case M::FromLeft:
    case M::FromCentre:
        return "x";
    case M::FromKbdCentre:
        return "pos";
    default:
        return "y";
    }
}

// Returns a function that measures the part when it is called, not when the table is built. Start
// values are the resting value plus a shift, so the layout alone decides where such a part ends.
Timeline::From fromOf(QGraphicsObject* root, M motion) {
    return [root, motion](QGraphicsObject* part, const QVariant& rest) -> QVariant {
        const QRectF at = extent(root, part);
        switch (motion) {
        case M::FadeIn:
            return 0.0;
        // A part whose left edge is at 400 starts 600 + 20 - 400 = 220 further right, with that
        // edge at 620.
        case M::FromRight:
            return rest.toReal() +
                   inParent(root, part, {SURFACE_W + Anm::MARGIN - at.left(), 0}).x();
        // A right edge at 200 gives a shift of -220 and so starts at -20, just outside the left
        // side.
        case M::FromLeft:
            return rest.toReal() + inParent(root, part, {-Anm::MARGIN - at.right(), 0}).x();
        case M::FromCentre:
            return rest.toReal() + inParent(root, part, {SURFACE_W / 2 - at.center().x(), 0}).x();
        case M::FromBelowScreen:
            return rest.toReal() +
                   inParent(root, part, {0, SURFACE_H + Anm::MARGIN - at.top()}).y();
        case M::Rise: {
            // The distance that takes the top edge past the bottom of the surface. A top at 850
            // gives 170, within EDGE_REACH, and is used; a top at 500 gives 520, too far, so SHIFT
            // applies; a top at 960 gives 60, which is raised to SHIFT.
            const qreal clear = SURFACE_H + Anm::MARGIN - at.top();
            const qreal shift = clear <= Anm::EDGE_REACH ? std::max(clear, Anm::SHIFT) : Anm::SHIFT;
            return rest.toReal() + inParent(root, part, {0, shift}).y();
        }
        case M::RiseSmall:
            return rest.toReal() + inParent(root, part, {0, Anm::SHIFT_SMALL}).y();
        case M::Drop: {
            // The mirror of Rise at the top edge: a bottom at 100 gives 120. The shift is
            // subtracted below because the part starts above its place.
            const qreal clear = at.bottom() + Anm::MARGIN;
            const qreal shift = clear <= Anm::EDGE_REACH ? std::max(clear, Anm::SHIFT) : Anm::SHIFT;
            return rest.toReal() - inParent(root, part, {0, shift}).y();
        }
        case M::FromKbdCentre:
            // Without a centre tile the part starts at its resting place and so does not move.
            if (QGraphicsObject* centre = Timeline::find(root, QStringLiteral("g5")))
                return kbdCentreFor(part, centre);
            return rest;
        }
        return rest;
    };
}

// Where a keypad tile comes to rest: its place in the grid around the centre tile.
QVariant kbdRest(QGraphicsObject* root, const QString& name) {
    // An invalid value comes back when either tile is missing, and play() passes it on as the
    // row's end value.
    QGraphicsObject* centre = Timeline::find(root, QStringLiteral("g5"));
    QGraphicsObject* tile = Timeline::find(root, name);
    if (!centre || !tile)
        return {};
    // The digit is read from the name after its first letter: "g7" gives 7 and so the offset
    // (-143, -132).
    const QPointF at = kbdCentreFor(tile, centre) + Anm::kbdTileOffset(name.mid(1).toInt());
    // A layout that differs by more than half a unit is only logged; the grid position is still
    // the one the tile moves to.
    if (QLineF(at, tile->pos()).length() > 0.5)
        MLOG << "Animation: keypad tile " << name << " is laid out off the grid";
    return at;
}

// Puts the three bands between the steps that precede them and the panel's own. The first list is
// taken by value, so appending to it leaves the caller's list alone.
QList<Anm::Step> withBands(QList<Anm::Step> before, const QList<Anm::Step>& after) {
    before.append({{"m114"}, M::FromLeft, 1, Anm::EASE, std::nullopt});
    before.append({{"m112"}, M::FromRight, 1, Anm::EASE, HALF});
    before.append({{"m113"}, M::FromLeft, 1, Anm::EASE, HALF});
    before.append(after);
    return before;
}

// deleteLater() only schedules the deletion, so the timeline still exists while listeners handle
// the event, and a pointer just returned by play() stays valid until control is back in the event
// loop.
void reportWhenDone(Timeline* timeline) {
    QObject::connect(timeline, &Timeline::finished, timeline, [timeline] {
        timeline->deleteLater();
        Evt::sendInt(Evt::PAGE_ANIM_DONE, 0);
    });
}
} // namespace

QPointF Anm::kbdTileOffset(int digit) {
    // Digits outside 1 to 9, and 0 from a name without a number, have no place in the grid and get
    // no offset.
    if (digit < 1 || digit > 9)
        return {};
    // Rows count from the top, with 7, 8 and 9 in row 0. Digit 3 has column 2 and row 2, hence
    // (143, 132); digit 5 has column 1 and row 1, hence (0, 0).
    const int column = (digit - 1) % 3;
    const int row = 2 - (digit - 1) / 3;
    return {(column - 1) * KBD_COL, (row - 1) * KBD_ROW};
}

// A part may stand in several rows when they drive different properties: m109 and m110 fade by
// opacity and slide by x.
QList<Anm::Step> Anm::hmeSteps() {
    QList<Step> steps = {
        {{"m106"}, M::FromRight, 1, QEasingCurve::OutCirc, std::nullopt},
        {{"bdy"}, M::FromBelowScreen, 2, QEasingCurve::OutBack, HALF},
        {{"m104"}, M::FromLeft, 1, QEasingCurve::OutCirc, HALF},
        {{"m103"}, M::FromRight, 1, QEasingCurve::OutCirc, std::nullopt},
        {{"m105"}, M::FromBelowScreen, 1, EASE, HALF},
        {{"m109", "m110"}, M::FadeIn, 1, EASE, std::nullopt},
        {{"m109"}, M::FromCentre, 1, QEasingCurve::InOutBack, HALF},
        {{"m110"}, M::FromCentre, 1, QEasingCurve::InOutBack, -1},
        {{"m111"}, M::FadeIn, 1, EASE, HALF},
        {{"m108"}, M::FadeIn, 1, EASE, HALF},
        {{"m107"}, M::FadeIn, 1, EASE, HALF},
        {{"m101"}, M::Drop, 1, EASE, HALF},
        {{"m102"}, M::Drop, 1, QEasingCurve::OutCirc, HALF},
    };
    // One step for each part, rather than one step with five names, gives each its own offset.
    for (const char* g : {"g120", "g121", "g122", "g123", "g124"})
        steps.append({{g}, M::Rise, 1, QEasingCurve::OutCirc, HALF});
    steps.append({{"hdr", "ftr", "bdy/selPge"}, M::FadeIn, 1, EASE, std::nullopt});
    return steps;
}

QList<Anm::Step> Anm::shwSteps() {
    QList<Step> steps = {
        {{"g101"}, M::Rise, 1.2, QEasingCurve::OutCirc, std::nullopt},
        {{"m105"}, M::Rise, 1, QEasingCurve::OutBack, std::nullopt},
        {{"m105_2"}, M::Drop, 1, QEasingCurve::OutBack, HALF},
        {{"m109", "m110"}, M::FadeIn, 1, EASE, std::nullopt},
        {{"m109"}, M::FromCentre, 1, QEasingCurve::InOutBack, std::nullopt},
        {{"m110"}, M::FromCentre, 1, QEasingCurve::InOutBack, -1},
        {{"m111"}, M::FadeIn, 1, EASE, HALF},
        {{"m108"}, M::FadeIn, 1, EASE, HALF},
        {{"m107"}, M::FadeIn, 1, EASE, HALF},
    };
    for (const char* g : {"g120", "g121", "g122", "g123", "g124"})
        steps.append({{g}, M::Rise, 1, QEasingCurve::OutCirc, HALF});
    steps.append({{"ftr", "bdy/selPge"}, M::FadeIn, 1, EASE, std::nullopt});
    return steps;
}

QList<Anm::Step> Anm::kbdSteps() {
    QList<Step> tiles;
    bool first = true;
    // Clockwise around the centre, from the top left. g5 is left out because the others start from
    // its place. Each tile needs a step of its own, since play() works out a grid position only
    // for steps with a single part.
    for (const char* g : {"g7", "g8", "g9", "g6", "g3", "g2", "g1", "g4"}) {
        tiles.append({{g},
                      M::FromKbdCentre,
                      1,
                      QEasingCurve::InOutBack,
                      first ? std::nullopt : std::optional<qreal>(STAGGER)});
        first = false;
    }
    tiles.append({{"g0", "gClr", "gRes"}, M::FadeIn, 1, EASE, STAGGER});
    tiles.append({KBD_KEYS, M::FadeIn, 1, EASE, STAGGER});
    return withBands({{{"gBck"}, M::FadeIn, 1, EASE, std::nullopt}}, tiles);
}

// The rows enter from the right and the left in turn, each followed by the bar of the same number.
QList<Anm::Step> Anm::stnSteps() {
    return withBands({}, {
                             {{"st1"}, M::FromRight, 1, QEasingCurve::OutBack, STAGGER},
                             {{"bar1"}, M::FadeIn, 1, EASE, STAGGER},
                             {{"st2"}, M::FromLeft, 1, QEasingCurve::OutBack, STAGGER},
                             {{"bar2"}, M::FadeIn, 1, EASE, STAGGER},
                             {{"st3"}, M::FromRight, 1, QEasingCurve::OutBack, STAGGER},
                             {{"bar3"}, M::FadeIn, 1, EASE, STAGGER},
                             {{"st4"}, M::FromLeft, 1, QEasingCurve::OutBack, STAGGER},
                             {{"bar4"}, M::FadeIn, 1, EASE, STAGGER},
                             {{"btnOk", "content"}, M::FadeIn, 1, EASE, std::nullopt},
                         });
}

QList<Anm::Step> Anm::abtSteps() {
    // The photo has two steps of equal length, one for y and one for opacity.
    return withBands({}, {
                             {{"photo"}, M::RiseSmall, 1, QEasingCurve::OutCirc, std::nullopt},
                             {{"photo"}, M::FadeIn, 1, QEasingCurve::OutCirc, -1},
                             {{"btnOk", "btnWeb", "btnEml"}, M::FadeIn, 1, EASE, std::nullopt},
                         });
}

QList<Anm::Step> Anm::nwsSteps() {
    return withBands({}, {{{"btnOk"}, M::FadeIn, 1, EASE, std::nullopt}});
}

Timeline* Anm::play(QGraphicsObject* root, const QList<Step>& steps, qreal d) {
    // The current screen is null between screens. Nothing is started then, and this call sends no
    // PAGE_ANIM_DONE.
    if (!root) {
        MLOG << "Animation: nothing to animate";
        return nullptr;
    }
    QList<Timeline::Step> table;
    for (const Step& step : steps) {
        Timeline::Step row;
        row.parts = step.parts;
        row.property = propertyOf(step.motion);
        row.fromFn = fromOf(root, step.motion);
        // Keypad tiles get their end position from the grid; for the other motions the row's end
        // value is left as Timeline sets it up.
        if (step.motion == M::FromKbdCentre && step.parts.size() == 1)
            row.to = kbdRest(root, step.parts.first());
        row.duration = step.length * d;
        row.easing = QEasingCurve(step.easing);
        // A missing offset differs from an offset of 0: it leaves the row's own default in place.
        if (step.offset)
            row.offset = *step.offset * d;
        table.append(row);
    }
    auto* timeline = new Timeline(root, table, root);
    // Whoever presses during an entry wants the controls now: the press ends the entry.
    timeline->setEndsOnPress(true);
    reportWhenDone(timeline);
    timeline->start();
    return timeline;
}

Timeline* Anm::pgeHme() {
    return play(Pth::thsPge(), hmeSteps(), HME);
}

Timeline* Anm::pgeShw() {
    return play(Pth::thsPge(), shwSteps(), SHW);
}

Timeline* Anm::numKbd(QGraphicsObject* panel) {
    return play(panel, kbdSteps(), KBD);
}

Timeline* Anm::appStn(QGraphicsObject* panel) {
    return play(panel, stnSteps(), STN);
}

Timeline* Anm::abt(QGraphicsObject* panel) {
    return play(panel, abtSteps(), ABT);
}

Timeline* Anm::nws(QGraphicsObject* panel) {
    return play(panel, nwsSteps(), ABT);
}

QAbstractAnimation* Anm::rotate(QGraphicsObject* control, bool on, qreal angle, int cycles) {
    if (!control)
        return nullptr;
    // Two rotations fighting over one control would jitter: whatever turns it now gives way.
    for (QAbstractAnimation* old :
         control->findChildren<QAbstractAnimation*>(ROTATE_NAME, Qt::FindDirectChildrenOnly)) {
        // Only direct children were searched, so rotations of controls nested in this one go on.
        old->stop();
        old->deleteLater();
    }
    if (!on && s_wobble) {
        s_wobble->stop();
        s_wobble->deleteLater();
    }
    // An origin of (0, 0) counts as not set, and the control then turns about the middle of what
    // it draws. An origin set elsewhere is kept.
    if (control->transformOriginPoint().isNull())
        control->setTransformOriginPoint(
            (control->boundingRect() | control->childrenBoundingRect()).center());

    auto* sequence = new QSequentialAnimationGroup(control);
    sequence->setObjectName(ROTATE_NAME);
    auto turn = [control, sequence](qreal to, qreal seconds) {
        // No start value is given, so each turn begins at the angle the control has at that
        // moment, even after an interrupted wobble.
        auto* anim = new QPropertyAnimation(control, "rotation");
        anim->setDuration(int(seconds * 1000));
        anim->setEndValue(to);
        anim->setEasingCurve(QEasingCurve::InOutSine);
        sequence->addAnimation(anim);
    };
    if (on) {
        // With the defaults a cycle lasts 4 × 0.44 = 1.76 seconds; three cycles and the closing
        // turn make 6.16 seconds.
        for (int i = 0; i < cycles; ++i) {
            turn(angle, DEF);
            turn(-angle, 2 * DEF);
            turn(0, DEF);
        }
        s_wobble = sequence;
    }
    // Runs in both cases: it closes a wobble, and with on = false it is the whole animation.
    turn(0, 2 * DEF);
    // The sequence is deleted once it stops, so a caller that keeps the returned pointer needs a
    // QPointer.
    sequence->start(QAbstractAnimation::DeleteWhenStopped);
    return sequence;
}

// Entries set to 0 during a run get their full duration back here. The values must match the
// initial ones at the top.
MIRVALE_RUN_RESET([] {
    Anm::TIME = Anm::DEF;
    Anm::HME = Anm::DEFPge;
    Anm::SHW = Anm::DEFPge;
    Anm::KBD = Anm::DEFPge;
    Anm::STN = Anm::DEFPge;
    Anm::ABT = Anm::DEFPge;
})
