#pragma once

#include <QStringList>

class DataSet;
class QGraphicsScene;
class QGraphicsView;
class QTextDocument;

// What the bare programs beside the reading screen's figures do with plain Qt: read data files
// as the app's loader splits them, lay out a page's Arabic text as the reading screen shows it
// (size "m", the text board's width) and show it in a view of the app's window size and scale.
class BarePage {
public:
    // The shipped data file `name` decoded from UTF-8 and split at every `separator`.
    static bool read(QStringList& field, const char* name, QChar separator);
    // The page division the start set holds: chpPgeVer.txt and qrnPge.txt.
    static bool readPageDivision(DataSet& data);
    // The page's text laid out in a text item of `scene` where the board stands, on a backdrop
    // of the page's colour when `backdrop` is set; the item's document.
    static QTextDocument* addPage(QGraphicsScene& scene, const DataSet& data, int chapter, int page,
                                  bool backdrop);
    // `view` at the app's window size and scale, shown and painted.
    static void show(QGraphicsView& view);
};
