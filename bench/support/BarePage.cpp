/*
 * Reads data files and lays out one Arabic page in the caller's scene with plain Qt. addPage()
 * takes its text from the DataSet, so the caller has to fill that first; readPageDivision()
 * supplies only the division, not the text itself. show() comes last, as it paints at once.
 */
#include "BarePage.h"

#include "interface/reading/TextBoard.h"
#include "platform/FontRegistry.h"
#include "services/DataSet.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/QuranPages.h"
#include "services/StorageFiles.h"

#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QTextDocument>

bool BarePage::read(QStringList& field, const char* name, QChar separator) {
    QFile file(StorageFiles::dta(QLatin1String(name)));
    // A file that cannot be opened leaves `field` as it was.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    field = QString::fromUtf8(file.readAll()).split(separator);
    return true;
}

bool BarePage::readPageDivision(DataSet& data) {
    return read(data.chpPgeVer, "chpPgeVer.txt", QLatin1Char('\n')) &&
           read(data.qrnPge, "qrnPge.txt", QLatin1Char('\n'));
}

QTextDocument* BarePage::addPage(QGraphicsScene& scene, const DataSet& data, int chapter, int page,
                                 bool backdrop) {
    if (backdrop)
        scene.addRect(0, 0, 600, 1000, Qt::NoPen, QColor(0x0f, 0x3d, 0x3a));
    // The scene owns the item and the item its document, so the returned pointer lasts no longer
    // than the scene.
    auto* item = scene.addText(QString());
    QTextDocument* doc = item->document();
    doc->setDocumentMargin(2);
    doc->setDefaultFont(
        FontRegistry::font(Fonts::NASKH, Fonts::getSiz(QStringLiteral("m"), Language::AR)));
    doc->setTextWidth(Reading::TextBoard::SIZE.width());
    doc->setPlainText(QuranPages::pageTextArabic(data, chapter, page) + QStringLiteral(" \n"));
    item->setPos(20, 120);
    return doc;
}

void BarePage::show(QGraphicsView& view) {
    view.resize(540, 900);
    // Both factors are 0.9, so the 600 by 1000 page fills the view undistorted.
    view.setTransform(QTransform::fromScale(540 / 600.0, 900 / 1000.0));
    view.show();
    // repaint() paints before it returns, without waiting for the event loop.
    view.viewport()->repaint();
}
