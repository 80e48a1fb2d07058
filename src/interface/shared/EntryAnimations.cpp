/*
 * Describes the entrances of screens and panels as lists of steps and turns such a list into a
 * Timeline. The step builders state parts, motion, easing, length and offset; play() scales
 * lengths and offsets by a base duration and gives each row a property and a function for its
 * starting value. That function measures where a part lies and shifts it from there, so the parts
 * need to be laid out before it runs. Apart from this, rotate() wobbles a single control or turns
 * it upright again, with s_wobble remembering the latest wobble.
 */
#include "interface/shared/EntryAnimations.h"

#include "platform/Log.h"
#include "platform/Timeline.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <algorithm>

namespace {
using M = EntryAnimations::Motion;
constexpr qreal SURFACE_W = 600;
constexpr qreal SURFACE_H = 1000;
// Offsets count in units of the base duration, as lengths do. With a base of 0.6, HALF becomes
// -0.3 and STAGGER -0.4.
constexpr qreal HALF = -0.5;
constexpr qreal STAGGER = -1 / 1.5;
const QString ROTATE_NAME = QStringLiteral("anmRotate");

// A QPointer falls back to null when the group deletes itself at its end, so testing it is enough
// to know whether the group still exists.
QPointer<QSequentialAnimationGroup> s_wobble;

// The part as drawn, in the root's coordinates.
QRectF extent(const QGraphicsObject* root, const QGraphicsObject* part) {
    // Children may reach beyond their parent's own rectangle, so both are joined before mapping;
    // otherwise a part could start with a child still in view.
    return root->mapRectFromItem(part, part->boundingRect() | part->childrenBoundingRect());
}

// A shift measured on the root turned into one of the part's own position.
QPointF inParent(const QGraphicsObject* root, const QGraphicsObject* part, QPointF shift) {
    const QGraphicsItem* parent = part->parentItem();
    if (!parent || parent == root)
        return shift;
    // Subtracting the mapped origin removes the parent's position and leaves its scale and
    // rotation. For a parent at x = 30 with scale 2, a shift of 100 gives 35 - (-15) = 50.
    return root->mapToItem(parent, shift) - root->mapToItem(parent, QPointF());
}

// The keypad's centre tile as a position beside `tile`.
QPointF keypadCentreFor(const QGraphicsObject* tile, const QGraphicsObject* centre) {
    const QGraphicsItem* parent = tile->parentItem();
    // The two tiles may have different parents, so the centre's position is carried over into the
    // coordinates in which the tile's own position is set.
    return parent ? parent->mapFromItem(centre->parentItem(), centre->pos()) : centre->pos();
}

// The property must suit the value that fromOf() returns for the same motion: a number for
// opacity, x and y, a point for pos. A new sideways motion needs its own case here, or it falls to
// y.
QByteArray propertyOf(M motion) {
    switch (motion) {
    case M::FadeIn:
        return "opacity";
    case M::FromRight:
    case M::FromLeft:
    case M::FromCentre:
        return "x";
    case M::FromKeypadCentre:
        return "pos";
    default:
        return "y";
    }
}

Timeline::From fromOf(QGraphicsObject* root, M motion, QGraphicsObject* centre) {
    // Nothing is measured until the returned function is called. It holds root and centre as plain
    // pointers, so both must still exist then.
    return [root, motion, centre](QGraphicsObject* part, const QVariant& rest) -> QVariant {
        const QRectF at = extent(root, part);
        switch (motion) {
        case M::FadeIn:
            return 0.0;
        case M::FromRight:
            // The left edge is put MARGIN beyond the right side of the surface: a part whose left
            // edge rests at 50 starts 550 + MARGIN further right.
            return rest.toReal() +
                   inParent(root, part, {SURFACE_W + EntryAnimations::MARGIN - at.left(), 0}).x();
        case M::FromLeft:
            // The mirror case puts the right edge at -MARGIN, so a part ending at 550 starts 550 +
            // MARGIN further left.
            return rest.toReal() +
                   inParent(root, part, {-EntryAnimations::MARGIN - at.right(), 0}).x();
        case M::FromCentre:
            // The middle of the part starts at x = 300: a rule centred at 150 begins 150 to the
            // right of its place and one centred at 450 begins 150 to the left.
            return rest.toReal() + inParent(root, part, {SURFACE_W / 2 - at.center().x(), 0}).x();
        case M::FromBelowScreen:
            return rest.toReal() +
                   inParent(root, part, {0, SURFACE_H + EntryAnimations::MARGIN - at.top()}).y();
        case M::Rise: {
            // This is the way the part must go to clear the lower edge. When that is within
            // EDGE_REACH the part starts wholly out of sight, moved by at least SHIFT; when it is
            // farther, the part starts just SHIFT below its place.
            const qreal clear = SURFACE_H + EntryAnimations::MARGIN - at.top();
            const qreal shift = clear <= EntryAnimations::EDGE_REACH
                                    ? std::max(clear, EntryAnimations::SHIFT)
                                    : EntryAnimations::SHIFT;
            return rest.toReal() + inParent(root, part, {0, shift}).y();
        }
        case M::RiseSmall:
            return rest.toReal() + inParent(root, part, {0, EntryAnimations::SHIFT_SMALL}).y();
        case M::Drop: {
            // The same rule as for Rise, measured to the upper edge. The shift is subtracted
            // because the part comes from above.
            const qreal clear = at.bottom() + EntryAnimations::MARGIN;
            const qreal shift = clear <= EntryAnimations::EDGE_REACH
                                    ? std::max(clear, EntryAnimations::SHIFT)
                                    : EntryAnimations::SHIFT;
            return rest.toReal() - inParent(root, part, {0, shift}).y();
        }
        case M::FromKeypadCentre:
            // Without a centre tile the part starts at its place of rest and so does not move.
            return centre ? QVariant(keypadCentreFor(part, centre)) : rest;
        }
        return rest;
    };
}

// Where a keypad tile comes to rest: its place in the grid around the centre tile.
QVariant kbdRest(QGraphicsObject* tile, QGraphicsObject* centre, int digit) {
    // An empty value leaves the end of the motion unset.
    if (!centre || !tile)
        return {};
    const QPointF at = keypadCentreFor(tile, centre) + EntryAnimations::keypadTileOffset(digit);
    // A tile more than 0.5 from its grid place is logged, but the grid place is still returned and
    // so overrules the layout.
    if (QLineF(at, tile->pos()).length() > 0.5)
        MLOG << "Animation: keypad tile " << tile->objectName() << " is laid out off the grid";
    return at;
}

// Puts the three bands between the steps before and after them. With nothing before, the middle
// band opens the entry.
QList<EntryAnimations::Step> withBands(QList<EntryAnimations::Step> before,
                                       const EntryAnimations::Bands& bands,
                                       const QList<EntryAnimations::Step>& after) {
    before.append({{bands.middle}, M::FromLeft, 1, EntryAnimations::EASE, std::nullopt});
    before.append({{bands.right}, M::FromRight, 1, EntryAnimations::EASE, HALF});
    before.append({{bands.left}, M::FromLeft, 1, EntryAnimations::EASE, HALF});
    before.append(after);
    return before;
}

QList<EntryAnimations::Step> withFrame(QList<EntryAnimations::Step> steps,
                                       const EntryAnimations::Frame& f,
                                       std::optional<qreal> rules) {
    // The rules take part in two kinds of steps, one for opacity and one for x, which can run
    // together because they drive different properties.
    steps.append({{f.ruleLeft, f.ruleRight}, M::FadeIn, 1, EntryAnimations::EASE, std::nullopt});
    // The offset of the first sliding rule comes from the caller: homeSteps() gives HALF,
    // readingSteps() none.
    steps.append({{f.ruleLeft}, M::FromCentre, 1, QEasingCurve::InOutBack, rules});
    steps.append({{f.ruleRight}, M::FromCentre, 1, QEasingCurve::InOutBack, -1});
    steps.append({{f.selectorArt}, M::FadeIn, 1, EntryAnimations::EASE, HALF});
    steps.append({{f.frameOrnament}, M::FadeIn, 1, EntryAnimations::EASE, HALF});
    steps.append({{f.titleOrnament}, M::FadeIn, 1, EntryAnimations::EASE, HALF});
    return steps;
}

void appendTiles(QList<EntryAnimations::Step>& steps, const EntryAnimations::Frame& f) {
    // A step for each tile, rather than one for the whole list, gives each its own offset so that
    // they rise one after another.
    for (QGraphicsObject* tile : f.tiles)
        steps.append({{tile}, M::Rise, 1, QEasingCurve::OutCirc, HALF});
}

} // namespace

QPointF EntryAnimations::keypadTileOffset(int digit) {
    // Digits off the grid, 0 among them, get no offset.
    if (digit < 1 || digit > 9)
        return {};
    const int column = (digit - 1) % 3;
    // The rows run upward as on a numeric keypad. For 7 this is 2 - 2 = 0 with column 0, so the
    // offset is (-KBD_COL, -KBD_ROW), top left; 5 gives (0, 0) and 3 gives (KBD_COL, KBD_ROW).
    const int row = 2 - (digit - 1) / 3;
    return {(column - 1) * KBD_COL, (row - 1) * KBD_ROW};
}

QList<EntryAnimations::Step> EntryAnimations::homeSteps(const HomeParts& p) {
    QList<Step> steps = {
        {{p.headerArt}, M::FromRight, 1, QEasingCurve::OutCirc, std::nullopt},
        {{p.body}, M::FromBelowScreen, 2, QEasingCurve::OutBack, HALF},
        {{p.sideLeft}, M::FromLeft, 1, QEasingCurve::OutCirc, HALF},
        {{p.sideRight}, M::FromRight, 1, QEasingCurve::OutCirc, std::nullopt},
        {{p.footerArt}, M::FromBelowScreen, 1, EASE, HALF},
    };
    steps = withFrame(steps, p.frame, HALF);
    steps.append({{p.medalLeft}, M::Drop, 1, EASE, HALF});
    steps.append({{p.medalRight}, M::Drop, 1, QEasingCurve::OutCirc, HALF});
    appendTiles(steps, p.frame);
    // Header, footer and selector fade in as the last step, after the art around them has been
    // given its steps.
    steps.append({{p.header, p.footer, p.selector}, M::FadeIn, 1, EASE, std::nullopt});
    return steps;
}

QList<EntryAnimations::Step> EntryAnimations::readingSteps(const ReadingParts& p) {
    QList<Step> steps = {
        {{p.page}, M::Rise, 1.2, QEasingCurve::OutCirc, std::nullopt},
        {{p.footerArt}, M::Rise, 1, QEasingCurve::OutBack, std::nullopt},
        {{p.footerArtTop}, M::Drop, 1, QEasingCurve::OutBack, HALF},
    };
    steps = withFrame(steps, p.frame, std::nullopt);
    appendTiles(steps, p.frame);
    steps.append({{p.footer, p.selector}, M::FadeIn, 1, EASE, std::nullopt});
    return steps;
}

QList<EntryAnimations::Step> EntryAnimations::keypadSteps(const KeypadParts& p) {
    QList<Step> tiles;
    bool first = true;
    // The order goes clockwise round the centre from the top left. Tile 5 is not in it, being the
    // point from which the others spread.
    for (int digit : {7, 8, 9, 6, 3, 2, 1, 4}) {
        Step step{{p.tiles[digit]},
                  M::FromKeypadCentre,
                  1,
                  QEasingCurve::InOutBack,
                  first ? std::nullopt : std::optional<qreal>(STAGGER)};
        // These two fields serve this motion alone: play() needs them to work out the start and
        // the resting place of the tile.
        step.centre = p.tiles[5];
        step.digit = digit;
        tiles.append(step);
        first = false;
    }
    tiles.append({{p.tiles[0], p.clearTile, p.result}, M::FadeIn, 1, EASE, STAGGER});
    tiles.append({p.keys, M::FadeIn, 1, EASE, STAGGER});
    return withBands({{{p.backdrop}, M::FadeIn, 1, EASE, std::nullopt}}, p.bands, tiles);
}

QList<EntryAnimations::Step> EntryAnimations::settingsSteps(const SettingsParts& p) {
    QList<Step> rows;
    for (int i = 0; i < 4; ++i) {
        rows.append({{p.rows[i]},
                     i % 2 == 0 ? M::FromRight : M::FromLeft,
                     1,
                     QEasingCurve::OutBack,
                     STAGGER});
        rows.append({{p.bars[i]}, M::FadeIn, 1, EASE, STAGGER});
    }
    // The content holds the titles, values and arrows, so it appears after the steps that bring
    // its plates and bars into place.
    rows.append({{p.ok, p.content}, M::FadeIn, 1, EASE, std::nullopt});
    return withBands({}, p.bands, rows);
}

QList<EntryAnimations::Step> EntryAnimations::aboutSteps(const AboutParts& p) {
    // The photo has two steps because a step drives one property: the first moves y, the second
    // fades opacity.
    return withBands({}, p.bands,
                     {
                         {{p.photo}, M::RiseSmall, 1, QEasingCurve::OutCirc, std::nullopt},
                         {{p.photo}, M::FadeIn, 1, QEasingCurve::OutCirc, -1},
                         {{p.ok, p.web, p.email}, M::FadeIn, 1, EASE, std::nullopt},
                     });
}

QList<EntryAnimations::Step> EntryAnimations::newsSteps(const NewsParts& p) {
    return withBands({}, p.bands, {{{p.ok}, M::FadeIn, 1, EASE, std::nullopt}});
}

Timeline* EntryAnimations::play(QGraphicsObject* root, const QList<Step>& steps, qreal d) {
    // Callers must expect null when there is no root.
    if (!root) {
        MLOG << "Animation: nothing to animate";
        return nullptr;
    }
    QList<Timeline::Step> table;
    for (const Step& step : steps) {
        // A part the screen or panel failed to hand in is a fault of its build.
        if (step.parts.contains(nullptr))
            qWarning("Animation: %s lacks a part of step %d, skipped",
                     qPrintable(root->objectName()), int(table.size()));
        Timeline::Step row;
        row.objects = step.parts;
        row.property = propertyOf(step.motion);
        row.fromFn = fromOf(root, step.motion, step.centre);
        // Keypad tiles get an explicit end from the grid; for other motions the end stays unset.
        // The test for a single part is needed because one step carries one digit.
        if (step.motion == M::FromKeypadCentre && step.parts.size() == 1)
            row.to = kbdRest(step.parts.first(), step.centre, step.digit);
        // A base of 0 makes this length 0 whatever the step asks for.
        row.duration = step.length * d;
        row.easing = QEasingCurve(step.easing);
        // A step without an offset leaves the row's own default in place, which is not the same as
        // an offset of 0.
        if (step.offset)
            row.offset = *step.offset * d;
        table.append(row);
    }
    auto* timeline = new Timeline(root, table, root);
    // Whoever presses during an entry wants the controls now: the press ends the entry.
    timeline->setEndsOnPress(true);
    // The timeline deletes itself after finishing, so a caller that keeps the returned pointer
    // must not rely on it beyond that.
    QObject::connect(timeline, &Timeline::finished, timeline, &QObject::deleteLater);
    return timeline;
}

// Like the five methods after it, this pairs a step list with play() and passes on its null result
// for a missing root.
Timeline* EntryAnimations::home(QGraphicsObject* root, const HomeParts& parts, qreal d) {
    return play(root, homeSteps(parts), d);
}

Timeline* EntryAnimations::reading(QGraphicsObject* root, const ReadingParts& parts, qreal d) {
    return play(root, readingSteps(parts), d);
}

Timeline* EntryAnimations::keypad(QGraphicsObject* root, const KeypadParts& parts, qreal d) {
    return play(root, keypadSteps(parts), d);
}

Timeline* EntryAnimations::settings(QGraphicsObject* root, const SettingsParts& parts, qreal d) {
    return play(root, settingsSteps(parts), d);
}

Timeline* EntryAnimations::about(QGraphicsObject* root, const AboutParts& parts, qreal d) {
    return play(root, aboutSteps(parts), d);
}

Timeline* EntryAnimations::news(QGraphicsObject* root, const NewsParts& parts, qreal d) {
    return play(root, newsSteps(parts), d);
}

QAbstractAnimation* EntryAnimations::rotate(QGraphicsObject* control, bool on, qreal angle,
                                            int cycles) {
    if (!control)
        return nullptr;
    // Two rotations fighting over one control would jitter: whatever turns it now gives way.
    for (QAbstractAnimation* old :
         control->findChildren<QAbstractAnimation*>(ROTATE_NAME, Qt::FindDirectChildrenOnly)) {
        old->stop();
        old->deleteLater();
    }
    // Switching off also ends the latest wobble when it runs on a different control, since
    // s_wobble is shared by all controls.
    if (!on && s_wobble) {
        s_wobble->stop();
        s_wobble->deleteLater();
    }
    // An origin of (0, 0) is taken as not set and is replaced by the middle of the drawn area; one
    // chosen elsewhere is kept.
    if (control->transformOriginPoint().isNull())
        control->setTransformOriginPoint(
            (control->boundingRect() | control->childrenBoundingRect()).center());

    auto* sequence = new QSequentialAnimationGroup(control);
    sequence->setObjectName(ROTATE_NAME);
    auto turn = [control, sequence](qreal to, qreal seconds) {
        // No start value is given, so each turn begins at the angle the control has at that
        // moment. That lets an interrupted wobble be turned back without a jump.
        auto* anim = new QPropertyAnimation(control, "rotation");
        anim->setDuration(int(seconds * 1000));
        anim->setEndValue(to);
        anim->setEasingCurve(QEasingCurve::InOutSine);
        sequence->addAnimation(anim);
    };
    if (on) {
        for (int i = 0; i < cycles; ++i) {
            turn(angle, DEFAULT_DURATION);
            // This swing covers twice the angle in twice the time, so the pace matches the turns
            // around it. With an angle of 10 it goes from 10 to -10, and a full cycle lasts four
            // times DEFAULT_DURATION.
            turn(-angle, 2 * DEFAULT_DURATION);
            turn(0, DEFAULT_DURATION);
        }
        s_wobble = sequence;
    }
    // For switching off this is the whole sequence and brings the control upright. After a wobble
    // the control is already at 0, so it adds a rest of twice DEFAULT_DURATION.
    turn(0, 2 * DEFAULT_DURATION);
    // The group is deleted once it stops, so the returned pointer is good only until then.
    sequence->start(QAbstractAnimation::DeleteWhenStopped);
    return sequence;
}
