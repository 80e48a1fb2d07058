#pragma once

#include "platform/Node.h"

#include <QBrush>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTransform>

#include <vector>

class SvgArt;

// Fixed artwork composed once into one picture and drawn as one copy where its pieces would
// each be blended: art that rests under moving content (a scrolled list) then costs a frame one
// opaque copy instead of a blend per piece. The pieces stay in the tree with their names, boxes
// and states; while composed they draw nothing themselves. The picture is composed again when a
// piece has moved, faded or been hidden, or the window's scale has changed, so the screen looks
// the same pixel for pixel either way.
//
// The backdrop stands where its first piece is painted; between it and its last piece nothing
// else may be painted over the pieces' boxes. Art over a first piece that covers it opaquely is
// merged into one opaque picture; art with clear parts (a frame over content) keeps a blend per
// piece, in runs of tiles that hold ink, so the content inside costs it nothing.
class Backdrop : public Node {
public:
    explicit Backdrop(QSizeF size, QGraphicsItem* parent = nullptr);

    // Takes over the drawing of `pieces`, listed in the order they are painted.
    void compose(const QList<SvgArt*>& pieces);
    // The pieces draw themselves again.
    void release();
    bool isComposed() const { return !m_pieces.isEmpty(); }
    // Whether the next frame's copy of the picture covers every pixel of `sceneRect` opaquely,
    // as the scene is now: what lies beneath it there need not be painted.
    bool covers(const QRectF& sceneRect, const QTransform& sceneToDevice) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override;

private:
    // Where and how a piece stood when the picture was composed.
    struct Look {
        QTransform scene;
        qreal opacity = 1;
        bool visible = true;
        bool operator==(const Look& other) const;
    };
    static Look lookOf(const SvgArt* piece);
    bool stale(const QTransform& device) const;
    void render(const QTransform& device);
    // The shown pieces into m_tiles, as `view` (scene to device pixels) draws them.
    void composeTiles(const QTransform& view, const QList<SvgArt*>& shown);
    // The opaque picture's bands, with the stretch of each whose columns are all alike.
    void findBands(const QImage& picture);
    void paintOpaque(QPainter* painter, const QRect& exposed, qreal ratio);

    QList<QPointer<SvgArt>> m_pieces;
    std::vector<Look> m_looks;
    // The picture's tiles that hold ink, each with its top left corner in device pixels; one
    // tile when the picture is wholly opaque.
    std::vector<std::pair<QPoint, QPixmap>> m_tiles;
    bool m_opaque = false; // m_tiles is one opaque picture
    // A band of rows of the opaque picture, in its pixels. Where all its columns are alike (a
    // panel's plain inside) a strip of them is laid side by side: the copy then reads a strip
    // instead of the band's whole width, which keeps the frame's memory traffic low.
    struct Band {
        QRect rows;
        QRect alike; // empty when the band has no such stretch
        QBrush strip;
    };
    std::vector<Band> m_bands;
    QTransform m_device; // the backdrop's device transform the picture was composed for
    bool m_rendered = false;
};
