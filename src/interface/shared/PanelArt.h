#pragma once

#include "interface/shared/EntryAnimations.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class Node;
class QGraphicsTextItem;
class QGraphicsItem;
class SvgArt;

// The frame that the settings, news and about panels share, and their text and artwork pieces.
// Every panel covers the 600 x 1000 surface: a veil over the screen beneath, the paper card
// `m114` in the centre, the title band `m112` at the right edge on top and the band `m113` at
// the left edge below, where the OK key sits.
class PanelArt {
public:
    static constexpr QRectF CARD{30, 146, 540, 700};
    static constexpr QPointF OK_POS{200, 878};
    static constexpr QSizeF OK_SIZE{200, 84};
    // How far the text of a list's row and the rule under it keep from the list's sides, clear of
    // the card's corners.
    static constexpr qreal ROW_INSET = 20;

    // Veil, card and bands, with the panel's title in the top band (part `header`, states "fa" and
    // "en"). The panel itself takes every press that no key takes, so nothing beneath reacts.
    struct Frame {
        EntryAnimations::Bands bands; // for the panel's entry
        Node* header = nullptr;
    };
    static Frame frame(Node* panel, const QString& titleFa, const QString& titleEn);

    static SvgArt* art(QGraphicsItem* parent, const QString& file, QSizeF size,
                       const QString& name = QString(), QPointF pos = {});

    // A fixed text centred in `box` (parent coordinates). Wrapped into lines, or with `oneLine`
    // kept on one line and shrunk to the box's width when it is wider.
    static QGraphicsTextItem* label(QGraphicsItem* parent, const QString& text,
                                    const QString& family, qreal size, const QColor& colour,
                                    const QRectF& box, bool rtl, bool oneLine = true);

    // A part with the states "fa" and "en", each showing its own caption.
    static Node* langLabel(Node* parent, const QString& name, const QRectF& box, const QString& fa,
                           const QString& en, const QColor& colour, qreal faSize, qreal enSize);

    // The OK key with its art; the press look is the panel's `pressLook` state "btnOk".
    static Node* okKey(Node* panel);

    // Keeps a text on one line, shrunk alike in both directions when it is wider than `width`,
    // and centres it in `box`.
    static void fitLine(QGraphicsTextItem* text, const QRectF& box);

    static inline const QColor PAPER{0xf3, 0xe9, 0xd2};
    static inline const QColor GOLD{0xe9, 0xd0, 0x8c};
    static inline const QColor TEAL{0x0f, 0x3d, 0x3a};
    static inline const QColor TITLE{0x66, 0x00, 0x00};
    static inline const QColor INK{0x15, 0x15, 0x15};
};
