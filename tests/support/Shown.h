#pragma once

#include <QImage>
#include <QRect>

class QGraphicsItem;
class QGraphicsView;
class QWidget;

// What a window shows: its pixels as last painted into its backing store, not a fresh render.
// A change that never asked for a repaint stays unseen here, as it would on a real screen.
QImage shownPixels(QWidget* window);

// The box of `item` in the pixels of `view`'s window.
QRect shownRect(const QGraphicsItem* item, const QGraphicsView* view);

// Pixels inside `rect` that stand out from the colour most of the rectangle has: the ink of
// a text or a drawing on its ground. Zero for an empty or uniform rectangle.
int inkIn(const QImage& image, const QRect& rect);
