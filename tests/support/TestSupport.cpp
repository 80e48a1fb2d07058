/*
 * Gives tests a storage folder of their own, mouse events without a mouse, and measurements of
 * what a text field or the app's window draws. TempStorage works through the environment and the
 * application's names, so it affects the whole process. Text is measured from its glyph outlines,
 * while window contents are cut out of a grab of the view.
 */
#include "TestSupport.h"

#include "platform/TextField.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPixmap>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/Stage.h"
#include "platform/Storage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

TempStorage::TempStorage() {
    qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    // The same folder layout as the app itself, so a test can also look at a real app process.
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
}

QString TempStorage::root() const {
    return Storage::root();
}

QString TempStorage::path(const QString& relative) const {
    return Storage::path(relative);
}

// Missing parent folders are created, and an existing file is replaced as a whole.
void TempStorage::write(const QString& relative, const QByteArray& bytes) const {
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TempStorage::read(const QString& relative) const {
    QFile f(path(relative));
    // An empty result can mean a missing file as well as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void sendMouse(QGraphicsScene* scene, QEvent::Type type, QPointF at) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButtonDownScenePos(Qt::LeftButton, at);
    // Qt reports a move with no button as its cause but the left one still held, and a release
    // with the left button as its cause and none held any more.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setAccepted(false);
    QApplication::sendEvent(scene, &event);
}

QList<QList<QRectF>> inkByBlock(const TextField* field, const QGraphicsItem* in) {
    QList<QList<QRectF>> blocks;
    const QTextDocument* doc = field->document();
    // QTextDocument may lay out its text lazily; asking for the last block's box brings the layout
    // to the end, so that each block below has its lines.
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QList<QRectF> lines;
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            QRectF ink;
            for (const QGlyphRun& run : layout->lineAt(i).glyphRuns()) {
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> at = run.positions();
                // An outline box is relative to its glyph's origin, and that origin to the block.
                // A glyph at 10,12 in a block at 0,40 therefore ends up at 10,52 in the text item,
                // before the mapping to `in`.
                for (int g = 0; g < glyphs.size(); ++g)
                    ink |= run.rawFont().boundingRect(glyphs[g]).translated(at[g]);
            }
            lines << field->textItem()->mapRectToItem(in, ink.translated(layout->position()));
        }
        blocks << lines;
    }
    return blocks;
}

QRectF inkOf(const TextField* field, const QGraphicsItem* in) {
    QRectF ink;
    for (const QList<QRectF>& lines : inkByBlock(field, in)) {
        for (const QRectF& line : lines)
            ink |= line;
    }
    return ink;
}

Stage* appWindow() {
    Stage* found = nullptr;
    // A visible window is returned at once; a hidden one serves only when none is visible.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* stage = qobject_cast<Stage*>(widget)) {
            if (stage->isVisible())
                return stage;
            found = stage;
        }
    }
    return found;
}

QImage shownPixels(const QGraphicsItem* item, const QRectF& box) {
    Stage* stage = appWindow();
    if (!stage || !item)
        return QImage();
    const QImage frame = stage->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = frame.devicePixelRatio();
    // Clipped to the viewport, so that the parts of the box outside it add no blank pixels to the
    // copy.
    const QRect seen =
        stage->mapFromScene(item->mapRectToScene(box)).boundingRect() & stage->viewport()->rect();
    // The grab is in device pixels while the box is in view coordinates: at a scale of 2, a box of
    // 30x40 at 10,20 is copied as 60x80 at 20,40.
    return frame.copy(QRect(seen.topLeft() * scale, seen.size() * scale));
}

void plainView(QGraphicsView& view) {
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// QRect(1, 2, 30, 40) gives "1,2 30x40".
QString rectText(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}
