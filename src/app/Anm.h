#pragma once

#include <QEasingCurve>
#include <QList>
#include <QPointF>
#include <QStringList>

#include <optional>

class QAbstractAnimation;
class QGraphicsObject;
class Timeline;

// Durations of all animations, and the entry animations of the screens and panels. An entry
// animation is a table of steps played on the parts of a screen or panel by name; when it has
// ended it sends "page_anim_done" with 0. Screens and panels set their own duration to 0 after
// their first entry in a run. The entry of a screen or panel, in this order:
//     m_animDone = Evt::e.once(Evt::PAGE_ANIM_DONE, this, [this] { ...; Anm::HME = 0; });
//     Anm::pgeHme();
// Listening comes first because an entry of duration 0 reports before the call returns.
class Anm {
public:
    static constexpr qreal DEF = 0.44;
    static constexpr qreal DEFPge = 0.44;
    static qreal TIME;
    static qreal HME;
    static qreal SHW;
    static qreal KBD;
    static qreal STN;
    static qreal ABT; // also the news panel's, which never changes it

    // Parts the entry animations move, by the names the layouts give them. A name with a slash
    // is a path: "bdy/selPge" is the selector inside the body.
    static inline const QStringList HME_PARTS = {
        "hdr",  "bdy",  "ftr",  "bdy/selPge", "m101", "m102", "m103", "m104", "m105", "m106",
        "m107", "m108", "m109", "m110",       "m111", "g120", "g121", "g122", "g123", "g124"};
    static inline const QStringList SHW_PARTS = {"ftr",  "bdy/selPge", "g101", "m105", "m105_2",
                                                 "m107", "m108",       "m109", "m110", "m111",
                                                 "g120", "g121",       "g122", "g123", "g124"};
    static inline const QStringList BANDS = {"m112", "m113", "m114"};
    static inline const QStringList KBD_TILES = {"gBck", "g0", "g1", "g2", "g3",   "g4",  "g5",
                                                 "g6",   "g7", "g8", "g9", "gClr", "gRes"};
    static inline const QStringList KBD_KEYS = {"btn0", "btn1", "btn2", "btn3", "btn4",   "btn5",
                                                "btn6", "btn7", "btn8", "btn9", "btnClr", "btnOk"};
    static inline const QStringList STN_PARTS = {"st1",  "st2",  "st3",  "st4",     "bar1",
                                                 "bar2", "bar3", "bar4", "content", "btnOk"};
    static inline const QStringList ABT_PARTS = {"photo", "btnOk", "btnWeb", "btnEml"};
    static inline const QStringList NWS_PARTS = {"btnOk"};

    // The keypad grid: tiles 1 to 9 in calculator order around the tile of 5.
    static constexpr qreal KBD_COL = 143;
    static constexpr qreal KBD_ROW = 132;
    static QPointF kbdTileOffset(int digit);

    // How far "above / below their places" is, in design units. A part that would have to go
    // no further than EDGE_REACH to leave the screen starts beyond the edge instead, so it never
    // waits half in view.
    static constexpr qreal SHIFT = 80;
    static constexpr qreal EDGE_REACH = 200;
    static constexpr qreal SHIFT_SMALL = 40;
    // Parts that enter from beyond an edge stop this far past it, clear of their shadows.
    static constexpr qreal MARGIN = 20;

    // The entry animations. They start at once and return the running timeline, which belongs
    // to the screen or panel; null when there is nothing to animate.
    static Timeline* pgeHme();
    static Timeline* pgeShw();
    static Timeline* numKbd(QGraphicsObject* panel);
    static Timeline* appStn(QGraphicsObject* panel);
    static Timeline* abt(QGraphicsObject* panel);
    static Timeline* nws(QGraphicsObject* panel);

    // The wobble: +angle over DEF, -angle over 2 DEF, back to 0 over DEF, `cycles` times, then
    // 0 over 2 DEF. on = false stops the wobble and brings the control back to 0 over 2 DEF.
    // Returns the animation now playing on the control.
    static QAbstractAnimation* rotate(QGraphicsObject* control, bool on = true, qreal angle = 10,
                                      int cycles = 3);

    // One row of an entry table; lengths and offsets in units of the entry's duration.
    enum class Motion {
        FadeIn,          // transparent, then its resting opacity
        FromRight,       // from beyond the right edge
        FromLeft,        // from beyond the left edge
        FromBelowScreen, // from below the bottom edge
        Rise,            // from SHIFT below its place
        RiseSmall,       // from SHIFT_SMALL below its place
        Drop,            // from SHIFT above its place
        FromCentre,      // horizontally from the centre of the surface
        FromKbdCentre,   // from the keypad's centre tile out to its place in the grid
    };
    struct Step {
        QStringList parts;
        Motion motion;
        qreal length = 1;
        QEasingCurve::Type easing = EASE;
        std::optional<qreal> offset;
    };
    static constexpr QEasingCurve::Type EASE = QEasingCurve::OutQuad;

    static QList<Step> hmeSteps();
    static QList<Step> shwSteps();
    static QList<Step> kbdSteps();
    static QList<Step> stnSteps();
    static QList<Step> abtSteps();
    static QList<Step> nwsSteps();

    // Plays `steps` on `root` with the duration `d`, reporting the end on the event bus.
    static Timeline* play(QGraphicsObject* root, const QList<Step>& steps, qreal d);
};
