#pragma once

#include <QPointF>
#include <QRect>

class QPainter;
class QPixmap;

// Copies a cached picture onto a painter pixel for pixel, on the painting thread. Qt's raster
// engine splits a copy of 96 rows or more among its thread pool and waits for the pool: for
// pictures the size of the app's art the handoff (waking the threads, then waiting for them to be
// scheduled on a busy machine) costs more than the copy. Copied in bands of fewer rows, each is
// done at once, to the same pixels.
class PictureCopy {
public:
    // The raster engine keeps a copy or fill of fewer than 96 rows on the painting thread.
    static constexpr int BAND_ROWS = 64;

    // The `source` part of `picture` (in its pixels; all of it when empty) with its top left
    // corner at `corner`, in the painter's logical units (the picture's device pixel ratio
    // applies).
    static void draw(QPainter* painter, QPointF corner, const QPixmap& picture,
                     const QRect& source = QRect());
};
