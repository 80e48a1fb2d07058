#include "platform/PageText.h"

#include "platform/FontRegistry.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <limits>

struct PageText::Paragraph {
    QTextLayout layout;
    bool open = false; // lines are still being set
};

PageText::PageText(qreal width, QGraphicsItem* parent)
    : Node(QString(), parent)
    , m_width(width) {
    FontRegistry::registerAll();
    setFlag(ItemHasNoContents, false);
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
    m_text = plain;
    relayout();
}

void PageText::setSpaceJustified(bool on) {
    if (on == m_spaceJustified)
        return;
    m_spaceJustified = on;
    relayout();
}

void PageText::setVerticalScale(qreal factor) {
    m_verticalScale = factor > 0 ? factor : 1;
    setTransform(QTransform::fromScale(1, m_verticalScale));
}

bool PageText::isLaidOut() const {
    return m_next >= static_cast<int>(m_paragraphs.size());
}

void PageText::finishLayout() {
    if (!isLaidOut())
        layoutUntil(std::numeric_limits<qreal>::max());
}

int PageText::paragraphCount() const {
    const_cast<PageText*>(this)->finishLayout();
    return static_cast<int>(m_paragraphs.size());
}

const QTextLayout* PageText::paragraph(int index) const {
    const_cast<PageText*>(this)->finishLayout();
    if (index < 0 || index >= static_cast<int>(m_paragraphs.size()))
        return nullptr;
    return &m_paragraphs[static_cast<size_t>(index)]->layout;
}

bool PageText::spaced() const {
    return m_spaceJustified && (m_format.alignment & Qt::AlignJustify);
}

void PageText::relayout() {
    m_paragraphs.clear();
    m_lines.clear();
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
    if (spaced())
        align = (m_format.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignAbsolute;
    m_option.setAlignment(align);

    for (const QString& part : m_text.split(QLatin1Char('\n'))) {
        auto paragraph = std::make_unique<Paragraph>();
        paragraph->layout.setText(part);
        paragraph->layout.setFont(m_font);
        paragraph->layout.setTextOption(m_option);
        // Painting reuses the shaped glyphs instead of shaping the text again.
        paragraph->layout.setCacheEnabled(true);
        m_paragraphs.push_back(std::move(paragraph));
    }
    layoutUntil(m_firstHeight > 0 ? m_firstHeight : std::numeric_limits<qreal>::max());
    scheduleRest();
    QGraphicsItem::update();
}

void PageText::layoutUntil(qreal height) {
    const qreal x = m_format.margin + m_format.indent;
    const qreal measure = qMax<qreal>(0, m_width - 2 * x);
    const qreal lineHeight = m_format.lineHeight;
    while (!isLaidOut() && m_y < height) {
        Paragraph& paragraph = *m_paragraphs[static_cast<size_t>(m_next)];
        if (!paragraph.open) {
            paragraph.layout.beginLayout();
            paragraph.open = true;
        }
        QTextLine line = paragraph.layout.createLine();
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
            line.setPosition(QPointF(x, m_y - adjust));
            m_y += lineHeight;
        } else {
            line.setPosition(QPointF(x, m_y));
            m_y += line.height();
        }
        planLine(m_next, line);
    }
    setSize({m_width, m_y + m_format.margin});
    emit laidOut();
}

void PageText::planLine(int paragraph, const QTextLine& line) {
    Line entry;
    entry.paragraph = paragraph;
    entry.line = line.lineNumber();
    const QString& text = m_paragraphs[static_cast<size_t>(paragraph)]->layout.text();
    // The last line of a paragraph stays as it is.
    const bool last = line.textStart() + line.textLength() >= text.size();
    if (spaced() && !last) {
        int end = line.textStart() + line.textLength();
        while (end > line.textStart() && text.at(end - 1).isSpace())
            --end;
        // A space that carries a mark (a pause sign over the gap) is shaped with the mark and
        // keeps its width.
        for (int k = line.textStart(); k < end; ++k) {
            if (text.at(k) == QLatin1Char(' ') && !text.at(k + 1).isMark())
                entry.spaces.push_back(k);
        }
        if (!entry.spaces.empty())
            entry.spacing = qMax<qreal>(0, line.width() - line.naturalTextWidth()) /
                            static_cast<qreal>(entry.spaces.size());
    }
    m_lines.push_back(std::move(entry));
}

void PageText::scheduleRest() {
    if (isLaidOut() || m_restScheduled)
        return;
    m_restScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_restScheduled = false;
        finishLayout();
        QGraphicsItem::update();
    });
}

void PageText::cut(Line& entry) const {
    // The line is cut at its widened spaces; every piece moves away from the line's start edge
    // by the widening of the spaces between it and that edge on screen, so mixed directions
    // within a line keep their visual order. Pieces in one face are joined into one run.
    const QTextLine line =
        m_paragraphs[static_cast<size_t>(entry.paragraph)]->layout.lineAt(entry.line);
    const bool rtl = m_format.direction == Qt::RightToLeft;
    std::vector<qreal> centres;
    centres.reserve(entry.spaces.size());
    for (int at : entry.spaces)
        centres.push_back((line.cursorToX(at) + line.cursorToX(at + 1)) / 2);
    auto addRuns = [&](int from, int to) {
        if (to <= from)
            return;
        for (const QGlyphRun& run : line.glyphRuns(from, to - from)) {
            QList<QPointF> positions = run.positions();
            if (positions.isEmpty())
                continue;
            const qreal x = (positions.constFirst().x() + positions.constLast().x()) / 2;
            int passed = 0;
            for (qreal c : centres)
                passed += rtl ? c > x : c < x;
            const qreal shift = (rtl ? -passed : passed) * entry.spacing;
            for (QPointF& p : positions)
                p.rx() += shift;
            if (!entry.runs.empty() && entry.runs.back().second.rawFont() == run.rawFont() &&
                entry.runs.back().second.flags() == run.flags()) {
                QGlyphRun& joined = entry.runs.back().second;
                joined.setGlyphIndexes(joined.glyphIndexes() + run.glyphIndexes());
                joined.setPositions(joined.positions() + positions);
            } else {
                QGlyphRun moved = run;
                moved.setPositions(positions);
                entry.runs.emplace_back(QPointF(), moved);
            }
        }
    };
    int from = line.textStart();
    for (int at : entry.spaces) {
        addRuns(from, at + 1);
        from = at + 1;
    }
    addRuns(from, line.textStart() + line.textLength());
    entry.cut = true;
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
    painter->setPen(m_format.color);
    const bool widen = spaced();
    for (Line& entry : m_lines) {
        const QTextLine line =
            m_paragraphs[static_cast<size_t>(entry.paragraph)]->layout.lineAt(entry.line);
        // Marks reach well above and below the line box.
        const qreal reach = line.height();
        if (line.y() - reach > exposed.bottom())
            break;
        if (line.y() + line.height() + reach < exposed.top())
            continue;
        if (!widen) {
            line.draw(painter, QPointF());
            continue;
        }
        if (!entry.cut)
            cut(entry);
        for (const auto& [offset, run] : entry.runs)
            painter->drawGlyphRun(offset, run);
    }
    painter->restore();
}
