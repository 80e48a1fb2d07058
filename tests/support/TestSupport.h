#pragma once

#include <QEvent>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class TextField;

// A private storage folder for one test process: XDG_DATA_HOME points into a temporary folder.
class TempStorage {
public:
    TempStorage();
    QString root() const;
    QString path(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// A mouse press, move or release with the left button at a point of the scene, as the view
// delivers it.
void sendMouse(QGraphicsScene* scene, QEvent::Type type, QPointF at);

// Where the glyph outlines of each line of a field are drawn, block by block, in the
// coordinates of `in`; a block that broke into several lines gives one rectangle per line.
QList<QList<QRectF>> inkByBlock(const TextField* field, const QGraphicsItem* in);
// All of a field's ink in the coordinates of `in`.
QRectF inkOf(const TextField* field, const QGraphicsItem* in);

class Stage;
// The app's window, among the top-level widgets; null when there is none.
Stage* appWindow();
// What the app's window shows of `box` of `item` (in the item's coordinates), in the window's
// pixels.
QImage shownPixels(const QGraphicsItem* item, const QRectF& box);

// A view as the app's window shows its scene: no frame, no scroll bars, the scene's corner at
// the view's top left.
void plainView(QGraphicsView& view);

// "x,y wxh", for a failing check's message.
QString rectText(const QRect& rect);
