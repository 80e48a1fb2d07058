#pragma once

#include <QString>

class QTextDocument;

// An announcement's markup made safe to lay out and its links safe to follow.
namespace NewsMarkup {
// Elements nested deeper than this are dropped, their text kept.
constexpr int MAX_DEPTH = 16;
// Tables cost the layout most: deeper nesting, and cells beyond the count, are dropped too.
constexpr int MAX_TABLE_DEPTH = 2;
constexpr int MAX_CELLS = 200;

// The markup with every element beyond the bounds above dropped, its text kept.
QString bounded(const QString& markup);

// Every link of the document made one that opens what it shows: an address without a scheme
// is an http one (in either case), and a mail link keeps its address and subject only.
void mendLinks(QTextDocument* document);
// The link a target opens, as above.
QString mendedTarget(const QString& href);
} // namespace NewsMarkup
