#include "platform/PageText.h"

#include "platform/Accessible.h"

#include "platform/FontRegistry.h"

#include <QPainter>
#include <QRawFont>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <limits>

// One newline-separated piece of the text. It is held by pointer, since a QTextLayout cannot be
// copied.
struct PageText::Paragraph {
    QTextLayout layout;
    bool heading = false;
    bool open = false; // lines are still being set
};

namespace {

// Signs that enclose the digits after them (Unicode's prepended concatenation marks), such as
// the verse-end ornament U+06DD.
bool enclosesDigits(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0600 && u <= 0x0605) || u == 0x06DD || u == 0x070F || u == 0x0890 ||
           u == 0x0891 || u == 0x08E2;
}

// The text as it is laid out: a space between a word and a mark carried by the space, or a
// sign that encloses digits, becomes a no-break space, one character for one, so that the sign
// stays on the word's line and the space keeps its width.
QString laidOutText(QString text) {
    // Runs from the second character to the last but one, so both neighbours exist. Because one
    // character replaces one, positions in the laid-out text equal positions in the original
    // paragraph.
    for (qsizetype k = 1; k + 1 < text.size(); ++k) {
        if (text.at(k) != QLatin1Char(' ') || text.at(k - 1).isSpace())
            continue;
        const QChar next = text.at(k + 1);
        if (next.isMark() || enclosesDigits(next))
            text[k] = QChar(QChar::Nbsp);
    }
    return text;
}

// Where glyphs are inked, from the boxes of their outlines.
QRectF inkOf(const std::vector<QGlyphRun>& runs) {
    QRectF ink;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const QRectF box = font.boundingRect(glyphs.at(g));
            if (!box.isEmpty())
                ink |= box.translated(positions.at(g));
        }
    }
    return ink;
}

} // namespace

PageText::PageText(qreal width, QGraphicsItem* parent)
    : Node(QString(), parent)
    , m_width(width) {
    FontRegistry::registerAll();
    // Node turns painting off; this item draws, so it is turned on again.
    setFlag(ItemHasNoContents, false);
    // Without this flag the exposed rectangle is the whole bounding box, and paint() could not
    // skip lines outside the part to be redrawn.
    setFlag(ItemUsesExtendedStyleOption, true);
    relayout();
}

PageText::~PageText() = default;

void PageText::setWidth(qreal width) {
    if (width == m_width)
        return;
    m_width = width;
    relayout();
}

void PageText::setBaseFormat(const TextFormat& format) {
    m_format = format;
    relayout();
}

void PageText::setText(const QString& plain) {
    const bool changed = plain != m_text;
    m_text = plain;
    m_highlightLength = 0;
    m_highlightFresh = false;
    relayout();
    if (changed)
        Accessible::textChanged(this, plain);
}

void PageText::setSpaceJustified(bool on) {
    if (on == m_spaceJustified)
        return;
    m_spaceJustified = on;
    relayout();
}

void PageText::setHeadingsCentred(bool on) {
    if (on == m_headingsCentred)
        return;
    m_headingsCentred = on;
    relayout();
}

// Needs no finished layout: headings are decided for all paragraphs at once in relayout().
bool PageText::isHeading(int paragraph) const {
    return paragraph >= 0 && paragraph < static_cast<int>(m_paragraphs.size()) &&
           m_paragraphs[static_cast<size_t>(paragraph)]->heading;
}

// m_next is the first paragraph not yet completed, so reaching the count means that all are done.
// An empty list also counts as laid out.
bool PageText::isLaidOut() const {
    return m_next >= static_cast<int>(m_paragraphs.size());
}

void PageText::finishLayout() {
    if (!isLaidOut())
        layoutUntil(std::numeric_limits<qreal>::max());
}

// The getters are const to their callers but may first have to set the remaining lines, hence the
// cast. That can change the item's size and emit laidOut().
int PageText::paragraphCount() const {
    const_cast<PageText*>(this)->finishLayout();
    return static_cast<int>(m_paragraphs.size());
}

// The pointer belongs to this item and dies at the next relayout(), which any change of text,
// format or width sets off.
const QTextLayout* PageText::paragraph(int index) const {
    const_cast<PageText*>(this)->finishLayout();
    if (index < 0 || index >= static_cast<int>(m_paragraphs.size()))
        return nullptr;
    return &m_paragraphs[static_cast<size_t>(index)]->layout;
}

int PageText::lineCount() const {
    const_cast<PageText*>(this)->finishLayout();
    return static_cast<int>(m_lines.size());
}

PageText::LineSpan PageText::lineSpan(int index) const {
    // lineCount() finishes the layout before the index is compared, so a line not set yet is still
    // found.
    if (index < 0 || index >= lineCount())
        return {};
    const Line& entry = m_lines[static_cast<size_t>(index)];
    const QTextLine line =
        m_paragraphs[static_cast<size_t>(entry.paragraph)]->layout.lineAt(entry.line);
    return {entry.paragraph, entry.line, line.textStart(), line.textLength()};
}

QRectF PageText::lineInk(int index) const {
    if (index < 0 || index >= lineCount())
        return {};
    // Moved by the baseline shift, so the box is where the line appears on the item.
    return m_lines[static_cast<size_t>(index)].ink.translated(0, -m_format.shift);
}

bool PageText::spaced() const {
    return m_spaceJustified && (m_format.alignment & Qt::AlignJustify);
}

// Starts over from the text: all lines, ink and paragraphs are dropped, then the font and options
// are built and every paragraph is prepared. Only the lines up to the first height are set at
// once.
void PageText::relayout() {
    // What the last text inked goes with it.
    prepareGeometryChange();
    m_paragraphs.clear();
    m_lines.clear();
    m_ink = QRectF();
    m_next = 0;
    m_y = m_format.margin;

    m_font = FontRegistry::font(m_format.family, m_format.size);
    const QStringList families = FontRegistry::familiesWithFallback(m_format.family);
    if (!families.isEmpty())
        m_font.setFamilies(families);

    m_option = QTextOption();
    m_option.setTextDirection(m_format.direction);
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Space-justified lines are set flush to their start edge.
    Qt::Alignment align = m_format.layoutAlignment();
    // AlignAbsolute keeps Qt from mirroring left and right in right-to-left text, so the flush
    // edge named here is the real one.
    if (spaced())
        align = (m_format.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignAbsolute;
    m_option.setAlignment(align);

    const QStringList parts = m_text.split(QLatin1Char('\n'));
    // The last paragraph with text is body, not heading, and blank ones after it do not count.
    // "Title\nBody\n" splits into three parts with lastText 1, so only "Title" becomes a heading.
    qsizetype lastText = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!parts.at(i).trimmed().isEmpty())
            lastText = i;
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        auto paragraph = std::make_unique<Paragraph>();
        const QString text = laidOutText(parts.at(i));
        paragraph->heading = m_headingsCentred && i < lastText && !text.trimmed().isEmpty();
        paragraph->layout.setText(text);
        paragraph->layout.setFont(m_font);
        if (paragraph->heading) {
            QTextOption centred = m_option;
            centred.setAlignment(Qt::AlignHCenter | Qt::AlignAbsolute);
            paragraph->layout.setTextOption(centred);
        } else {
            paragraph->layout.setTextOption(m_option);
        }
        // Painting reuses the shaped glyphs instead of shaping the text again.
        paragraph->layout.setCacheEnabled(true);
        m_paragraphs.push_back(std::move(paragraph));
    }
    // Without a first height the limit is the largest number, which no line reaches, so everything
    // is set now.
    layoutUntil(m_firstHeight > 0 ? m_firstHeight : std::numeric_limits<qreal>::max());
    scheduleRest();
    QGraphicsItem::update();
}

// Sets lines until the next one would start at or below the height, and can be called again to go
// on from there. The position is kept in m_next, m_y and the paragraph's open flag.
void PageText::layoutUntil(qreal height) {
    // New lines may ink beyond the box.
    prepareGeometryChange();
    const qreal x = m_format.margin + m_format.indent;
    // Margin and indent apply on both sides: a width of 600 with margin 20 and indent 10 gives x =
    // 30 and a measure of 540. A width too small for them gives 0, not a negative measure.
    const qreal measure = qMax<qreal>(0, m_width - 2 * x);
    const qreal lineHeight = m_format.lineHeight;
    while (!isLaidOut() && m_y < height) {
        Paragraph& paragraph = *m_paragraphs[static_cast<size_t>(m_next)];
        // A paragraph cut off by the height limit is still open; calling beginLayout() again would
        // throw away the lines it already has.
        if (!paragraph.open) {
            paragraph.layout.beginLayout();
            paragraph.open = true;
        }
        QTextLine line = paragraph.layout.createLine();
        // An invalid line means that the paragraph's text is used up; m_y stays as it is for the
        // next one.
        if (!line.isValid()) {
            paragraph.layout.endLayout();
            paragraph.open = false;
            ++m_next;
            continue;
        }
        line.setLineWidth(measure);
        if (lineHeight > 0) {
            // As a text document sets a fixed line height: the baseline four fifths down.
            const qreal adjust =
                line.ascent() + qMax<qreal>(line.leading(), 0) - lineHeight * 4 / 5;
            // With a line height of 40, an ascent of 30 and no leading, adjust is 30 - 32 = -2.
            // The line's top goes to m_y + 2 and its baseline to m_y + 32, four fifths of 40.
            line.setPosition(QPointF(x, m_y - adjust));
            m_y += lineHeight;
        } else {
            line.setPosition(QPointF(x, m_y));
            m_y += line.height();
        }
        // Only after the line has its position, because the glyph positions stored by planLine()
        // include it.
        planLine(m_next, line);
    }
    // After a partial pass this is the height so far, and a later pass corrects it; listeners to
    // laidOut() can therefore be called more than once for one text.
    setSize({m_width, m_y + m_format.margin});
    emit laidOut();
}

// Decides how a freshly placed line will be painted and stores the result. Lines that are not
// space-justified get no widened spaces, but still pass through runsOf() for their glyphs.
void PageText::planLine(int paragraph, QTextLine line) {
    Line entry;
    entry.paragraph = paragraph;
    entry.line = line.lineNumber();
    const Paragraph& holder = *m_paragraphs[static_cast<size_t>(paragraph)];
    const QString& text = holder.layout.text();
    const int start = line.textStart();
    const int stop = start + line.textLength();
    // The last line of a paragraph stays as it is, and so does a heading.
    if (spaced() && !holder.heading && stop < text.size()) {
        // Spaces at the break are not widened; they would take a share of the room and leave the
        // last word short of the edge.
        int end = stop;
        while (end > start && text.at(end - 1).isSpace())
            --end;
        // The spaces that carry a sign are no-break spaces here and keep their width.
        for (int k = start; k < end; ++k) {
            if (text.at(k) == QLatin1Char(' '))
                entry.spaces.push_back(k);
        }
        // A sign over the gap after the line's last word moves over the word's end, and the
        // word itself reaches the measure.
        if (end - start > 2 && text.at(end - 1).isMark() && text.at(end - 2) == QChar::Nbsp) {
            // The no-break space and its mark form the hanging tail. Its width is given back to
            // the gaps, so the word before it can reach the edge.
            entry.hangFrom = end - 2;
            entry.hang = qAbs(line.cursorToX(end - 2) - line.cursorToX(end));
        }
        if (!entry.spaces.empty())
            entry.spacing = qMax<qreal>(0, line.width() - line.naturalTextWidth() + entry.hang) /
                            static_cast<qreal>(entry.spaces.size());
    }
    // The entry is moved into the list, so only the reference to the stored line may be used from
    // here on.
    m_lines.push_back(std::move(entry));
    Line& planned = m_lines.back();
    planned.runs = runsOf(planned, start, stop);
    planned.ink = inkOf(planned.runs);
    if (holder.heading && !planned.ink.isNull()) {
        // Centred by its ink: the side bearings of the end letters differ.
        const qreal middle = line.x() + line.width() / 2;
        // With the line's middle at 300 and the ink's centre at 297 the line moves 3 to the right.
        // The runs and the ink are then taken again, since they still hold the old position.
        line.setPosition(line.position() + QPointF(middle - planned.ink.center().x(), 0));
        planned.runs = runsOf(planned, start, stop);
        planned.ink = inkOf(planned.runs);
    }
    // Smoothed edges reach a little past the outlines.
    if (!planned.ink.isNull()) {
        planned.ink.adjust(-1, -1, 1, 1);
        // The union of all lines' ink widens boundingRect(), so strokes that reach outside the box
        // are repainted too.
        m_ink |= planned.ink;
    }
}

// Returns the glyphs of a text range with the widening applied, before the baseline shift. The
// range is clipped to the line, so callers may pass one that runs past it.
std::vector<QGlyphRun> PageText::runsOf(const Line& entry, int from, int to) const {
    // The line is cut at its widened spaces; every piece moves away from the line's start edge
    // by the widening of the spaces between it and that edge on screen, so mixed directions
    // within a line keep their visual order. Pieces in one face are joined into one run.
    std::vector<QGlyphRun> runs;
    const QTextLine line =
        m_paragraphs[static_cast<size_t>(entry.paragraph)]->layout.lineAt(entry.line);
    from = qMax(from, line.textStart());
    to = qMin(to, line.textStart() + line.textLength());
    const bool rtl = m_format.direction == Qt::RightToLeft;
    std::vector<qreal> centres;
    centres.reserve(entry.spaces.size());
    // Measured in the line as Qt set it, before widening; the runs are compared with these centres
    // in the same unwidened coordinates.
    for (int at : entry.spaces)
        centres.push_back((line.cursorToX(at) + line.cursorToX(at + 1)) / 2);
    auto addPiece = [&](int a, int b) {
        if (b <= a)
            return;
        // Pulls the hanging tail back towards the line's start edge: to the left in left-to-right
        // text, to the right otherwise.
        const qreal back = a >= entry.hangFrom ? (rtl ? entry.hang : -entry.hang) : 0;
        for (const QGlyphRun& run : line.glyphRuns(a, b - a)) {
            QList<QPointF> positions = run.positions();
            if (positions.isEmpty())
                continue;
            // The run's middle decides which gaps lie before it. Left to right, with gap centres
            // at 100, 200 and 300, a spacing of 9 and a middle of 250, two gaps are passed and the
            // run moves 18 to the right. Right to left, the gaps to its right are counted and it
            // moves left.
            const qreal x = (positions.constFirst().x() + positions.constLast().x()) / 2;
            int passed = 0;
            for (qreal c : centres)
                passed += rtl ? c > x : c < x;
            const qreal shift = (rtl ? -passed : passed) * entry.spacing + back;
            for (QPointF& p : positions)
                p.rx() += shift;
            // The flags must agree as well as the face, since a joined run carries a single set of
            // both.
            if (!runs.empty() && runs.back().rawFont() == run.rawFont() &&
                runs.back().flags() == run.flags()) {
                QGlyphRun& joined = runs.back();
                joined.setGlyphIndexes(joined.glyphIndexes() + run.glyphIndexes());
                joined.setPositions(joined.positions() + positions);
            } else {
                QGlyphRun moved = run;
                moved.setPositions(positions);
                runs.push_back(moved);
            }
        }
    };
    auto addRuns = [&](int a, int b) {
        // Cuts the piece where the hanging tail begins. When that point lies outside the piece,
        // the bound makes one half empty and addPiece() drops it.
        const int split = qBound(a, entry.hangFrom, qMax(a, b));
        addPiece(a, split);
        addPiece(split, b);
    };
    int a = from;
    // Spaces before the range cause no cut but still count among the centres, so part of a line
    // gets the same shift as it has in the whole line. Each space goes with the piece before it.
    for (int at : entry.spaces) {
        if (at < a)
            continue;
        if (at >= to)
            break;
        addRuns(a, at + 1);
        a = at + 1;
    }
    addRuns(a, to);
    return runs;
}

// The end is exclusive, so a position on a line boundary belongs to the later line. Null when no
// line of the paragraph holds the position.
const PageText::Line* PageText::lineHolding(int paragraph, int position) const {
    for (const Line& entry : m_lines) {
        if (entry.paragraph != paragraph)
            continue;
        const QTextLine line =
            m_paragraphs[static_cast<size_t>(paragraph)]->layout.lineAt(entry.line);
        if (position >= line.textStart() && position < line.textStart() + line.textLength())
            return &entry;
    }
    return nullptr;
}

// Collects the glyphs of a range that may span several lines, one line at a time, in the item's
// own coordinates. An empty range, or one that starts outside the paragraph, gives an empty list;
// one that runs past the end gives what there is.
QList<QGlyphRun> PageText::glyphsAsPainted(int paragraph, int from, int length) const {
    const_cast<PageText*>(this)->finishLayout();
    QList<QGlyphRun> glyphs;
    const int to = from + length;
    while (from < to) {
        const Line* entry = lineHolding(paragraph, from);
        if (!entry)
            break;
        const QTextLine line =
            m_paragraphs[static_cast<size_t>(paragraph)]->layout.lineAt(entry->line);
        for (QGlyphRun& run : runsOf(*entry, from, to)) {
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions)
                p.ry() -= m_format.shift;
            run.setPositions(positions);
            glyphs.append(run);
        }
        // Goes on at the first character of the next line, whatever part of this one was asked
        // for.
        from = line.textStart() + line.textLength();
    }
    return glyphs;
}

// Finishes a partial layout once control is back in the event loop, so the first lines can show
// without waiting for the rest. The flag keeps repeated relayouts from queuing several timers; the
// one pending serves the newest text.
void PageText::scheduleRest() {
    if (isLaidOut() || m_restScheduled)
        return;
    m_restScheduled = true;
    // With this item as context, the call is dropped if the item is deleted first. If a getter has
    // finished the layout meanwhile, finishLayout() does nothing.
    QTimer::singleShot(0, this, [this] {
        m_restScheduled = false;
        finishLayout();
        QGraphicsItem::update();
    });
}

// The item's box joined with the ink as painted, so glyphs that overhang the box are not cut off
// or left behind on a repaint.
QRectF PageText::boundingRect() const {
    return QRectF(QPointF(0, 0), size()) | m_ink.translated(0, -m_format.shift);
}

// Draws one line at its usual place in the item, with the colour and shift that paint() uses, but
// without testing whether it is exposed. An index out of range draws nothing.
void PageText::paintLine(QPainter* painter, int index) const {
    if (index < 0 || index >= lineCount())
        return;
    painter->save();
    painter->translate(0, -m_format.shift);
    painter->setPen(m_format.color);
    for (const QGlyphRun& run : m_lines[static_cast<size_t>(index)].runs)
        painter->drawGlyphRun(QPointF(), run);
    painter->restore();
}

void PageText::setHighlight(int from, int length, const QColor& color) {
    m_highlightFrom = qMax(0, from);
    m_highlightLength = qMax(0, length - (m_highlightFrom - from));
    m_highlightColor = color;
    m_highlightFresh = false;
    QGraphicsItem::update();
}

void PageText::setHighlightColor(const QColor& color) {
    m_highlightColor = color;
    QGraphicsItem::update();
}

void PageText::clearHighlight() {
    if (m_highlightLength == 0)
        return;
    m_highlightLength = 0;
    m_highlightFresh = false;
    QGraphicsItem::update();
}

const QList<QRectF>& PageText::laidOutHighlight() const {
    if (m_highlightFresh && m_highlightLines == m_lines.size())
        return m_highlightBoxes;
    m_highlightBoxes.clear();
    m_highlightFresh = true;
    m_highlightLines = m_lines.size();
    if (m_highlightLength <= 0)
        return m_highlightBoxes;
    // Paragraph k starts at `start` in text(): each is closed by one line feed.
    std::vector<int> starts;
    int start = 0;
    for (const auto& paragraph : m_paragraphs) {
        starts.push_back(start);
        start += int(paragraph->layout.text().size()) + 1;
    }
    const int from = m_highlightFrom;
    const int to = m_highlightFrom + m_highlightLength;
    for (const Line& entry : m_lines) {
        const QTextLayout& layout = m_paragraphs[static_cast<size_t>(entry.paragraph)]->layout;
        const QTextLine line = layout.lineAt(entry.line);
        const int lineStart = starts[static_cast<size_t>(entry.paragraph)] + line.textStart();
        const int a = qMax(from, lineStart);
        const int b = qMin(to, lineStart + line.textLength());
        if (a >= b)
            continue;
        const QRectF ink = inkOf(runsOf(entry, a - starts[static_cast<size_t>(entry.paragraph)],
                                        b - starts[static_cast<size_t>(entry.paragraph)]));
        if (ink.isEmpty())
            continue;
        const qreal top = layout.position().y() + line.y();
        m_highlightBoxes.append(QRectF(ink.left(), top, ink.width(), line.height()));
    }
    return m_highlightBoxes;
}

QList<QRectF> PageText::highlightBoxes() const {
    const_cast<PageText*>(this)->finishLayout();
    QList<QRectF> boxes = laidOutHighlight();
    for (QRectF& box : boxes)
        box.translate(0, -m_format.shift);
    return boxes;
}

void PageText::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    QRectF exposed =
        option && !option->exposedRect.isEmpty() ? option->exposedRect : boundingRect();
    if (painter->hasClipping())
        exposed &= painter->clipBoundingRect();
    if (exposed.isEmpty())
        return;
    // The text is drawn raised by the baseline shift.
    exposed.translate(0, m_format.shift);
    painter->save();
    painter->translate(0, -m_format.shift);
    if (m_highlightLength > 0 && m_highlightColor.isValid() && m_highlightColor.alpha() > 0) {
        for (const QRectF& box : laidOutHighlight()) {
            if (box.intersects(exposed))
                painter->fillRect(box, m_highlightColor);
        }
    }
    painter->setPen(m_format.color);
    for (const Line& entry : m_lines) {
        if (!entry.ink.intersects(exposed))
            continue;
        for (const QGlyphRun& run : entry.runs)
            painter->drawGlyphRun(QPointF(), run);
    }
    painter->restore();
}

QRectF PageText::characterBox(int offset) const {
    const_cast<PageText*>(this)->finishLayout();
    int start = 0;
    for (const auto& paragraph : m_paragraphs) {
        const QTextLayout& layout = paragraph->layout;
        const int length = int(layout.text().size());
        if (offset >= start && offset <= start + length) {
            // The line break after a paragraph sits at the end of its last line.
            const int at = offset - start;
            const QTextLine line = layout.lineForTextPosition(qMin(at, qMax(0, length - 1)));
            if (!line.isValid())
                return {};
            const qreal a = line.cursorToX(at);
            const qreal b = at < length ? line.cursorToX(at + 1) : a;
            // A mark drawn over the letter before it takes no width of its own.
            const qreal width = qMax<qreal>(qAbs(b - a), 1);
            const QPointF origin = layout.position() + QPointF(0, -m_format.shift);
            return QRectF(qMin(a, b), line.y(), width, line.height()).translated(origin);
        }
        start += length + 1;
    }
    return {};
}

int PageText::offsetAt(QPointF point) const {
    const_cast<PageText*>(this)->finishLayout();
    int start = 0;
    for (const auto& paragraph : m_paragraphs) {
        const QTextLayout& layout = paragraph->layout;
        const QPointF at = point - layout.position() - QPointF(0, -m_format.shift);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (at.y() < line.y() || at.y() >= line.y() + line.height())
                continue;
            // The character whose box holds the point; a mark shares the box of its letter.
            for (int c = line.textStart(); c < line.textStart() + line.textLength(); ++c) {
                const qreal a = line.cursorToX(c);
                const qreal b = line.cursorToX(c + 1);
                if (at.x() >= qMin(a, b) && at.x() <= qMax(a, b) && a != b)
                    return start + c;
            }
            return -1;
        }
        start += int(layout.text().size()) + 1;
    }
    return -1;
}
