#pragma once

#include <QEasingCurve>
#include <QList>
#include <QPointF>

#include <array>
#include <optional>

class QAbstractAnimation;
class QGraphicsObject;
class Timeline;

// Durations of all animations, and the entry animations of the screens and panels. An entry
// animation is a table of steps played on the parts a screen or panel built and hands in. The
// entry functions return the timeline unstarted, so that its owner connects to
// Timeline::finished before it starts: an entry of duration 0 ends inside start(). Each entry
// plays on the duration it is given (see EntryDurations).
class EntryAnimations {
public:
    static constexpr qreal DEFAULT_DURATION = 0.44;
    // The unit of the transitions the screens' parts time.
    static constexpr qreal TIME = DEFAULT_DURATION;

    using Part = QGraphicsObject*;

    // The ornaments and footer tiles both screens enter with.
    struct Frame {
        Part titleOrnament = nullptr; // m107
        Part frameOrnament = nullptr; // m108
        Part ruleLeft = nullptr;      // m109
        Part ruleRight = nullptr;     // m110
        Part selectorArt = nullptr;   // m111
        std::array<Part, 5> tiles{};  // g120 to g124, left to right
    };
    struct HomeParts {
        Part header = nullptr;
        Part body = nullptr;
        Part footer = nullptr;
        Part selector = nullptr;   // the page selector inside the body
        Part medalLeft = nullptr;  // m101
        Part medalRight = nullptr; // m102
        Part sideRight = nullptr;  // m103
        Part sideLeft = nullptr;   // m104
        Part footerArt = nullptr;  // m105
        Part headerArt = nullptr;  // m106
        Frame frame;
    };
    struct ReadingParts {
        Part footer = nullptr;
        Part selector = nullptr;     // the page selector inside the body
        Part page = nullptr;         // g101
        Part footerArt = nullptr;    // m105
        Part footerArtTop = nullptr; // m105_2
        Frame frame;
    };
    // The three bands every panel enters with.
    struct Bands {
        Part right = nullptr;  // m112
        Part left = nullptr;   // m113
        Part middle = nullptr; // m114
    };
    struct KeypadParts {
        Part backdrop = nullptr;      // gBck
        std::array<Part, 10> tiles{}; // g0 to g9
        Part clearTile = nullptr;     // gClr
        Part result = nullptr;        // gRes
        QList<QGraphicsObject*> keys; // every key, faded in together
        Bands bands;
    };
    struct SettingsParts {
        std::array<Part, 4> rows{};
        std::array<Part, 4> bars{};
        Part content = nullptr;
        Part ok = nullptr;
        Bands bands;
    };
    struct AboutParts {
        Part photo = nullptr;
        Part ok = nullptr;
        Part web = nullptr;
        Part email = nullptr;
        Bands bands;
    };
    struct NewsParts {
        Part ok = nullptr;
        Bands bands;
    };

    // The keypad grid: tiles 1 to 9 in calculator order around the tile of 5.
    static constexpr qreal KBD_COL = 143;
    static constexpr qreal KBD_ROW = 132;
    static QPointF keypadTileOffset(int digit);

    // How far "above / below their places" is, in design units. A part that would have to go
    // no further than EDGE_REACH to leave the screen starts beyond the edge instead, so it never
    // waits half in view.
    static constexpr qreal SHIFT = 80;
    static constexpr qreal EDGE_REACH = 200;
    static constexpr qreal SHIFT_SMALL = 40;
    // Parts that enter from beyond an edge stop this far past it, clear of their shadows.
    static constexpr qreal MARGIN = 20;

    // The entry animations on `root`, the screen or the panel, with the duration `d`. They
    // return the timeline,
    // unstarted, which belongs to the root and goes when it has ended; null without a root.
    static Timeline* home(QGraphicsObject* root, const HomeParts& parts, qreal d);
    static Timeline* reading(QGraphicsObject* root, const ReadingParts& parts, qreal d);
    static Timeline* keypad(QGraphicsObject* root, const KeypadParts& parts, qreal d);
    static Timeline* settings(QGraphicsObject* root, const SettingsParts& parts, qreal d);
    static Timeline* about(QGraphicsObject* root, const AboutParts& parts, qreal d);
    static Timeline* news(QGraphicsObject* root, const NewsParts& parts, qreal d);

    // The wobble, with d = DEFAULT_DURATION: +angle over d, -angle over 2 d, back to 0 over d,
    // `cycles` times, then 0 over 2 d. on = false stops the wobble and brings the control back to 0
    // over 2 d. Returns the animation now playing on the control.
    static QAbstractAnimation* rotate(QGraphicsObject* control, bool on = true, qreal angle = 10,
                                      int cycles = 3);

    // One row of an entry table; lengths and offsets in units of the entry's duration.
    enum class Motion {
        FadeIn,           // transparent, then its resting opacity
        FromRight,        // from beyond the right edge
        FromLeft,         // from beyond the left edge
        FromBelowScreen,  // from below the bottom edge
        Rise,             // from SHIFT below its place
        RiseSmall,        // from SHIFT_SMALL below its place
        Drop,             // from SHIFT above its place
        FromCentre,       // horizontally from the centre of the surface
        FromKeypadCentre, // from the keypad's centre tile out to its place in the grid
    };
    struct Step {
        QList<QGraphicsObject*> parts;
        Motion motion;
        qreal length = 1;
        QEasingCurve::Type easing = EASE;
        std::optional<qreal> offset;
        // FromKeypadCentre: the centre tile, and the digit whose place in the grid is the end.
        QGraphicsObject* centre = nullptr;
        int digit = -1;
    };
    static constexpr QEasingCurve::Type EASE = QEasingCurve::OutQuad;

    static QList<Step> homeSteps(const HomeParts& p);
    static QList<Step> readingSteps(const ReadingParts& p);
    static QList<Step> keypadSteps(const KeypadParts& p);
    static QList<Step> settingsSteps(const SettingsParts& p);
    static QList<Step> aboutSteps(const AboutParts& p);
    static QList<Step> newsSteps(const NewsParts& p);

    // The table of `steps` on `root` with the duration `d`, unstarted. A press during the entry
    // ends it.
    static Timeline* play(QGraphicsObject* root, const QList<Step>& steps, qreal d);
};
