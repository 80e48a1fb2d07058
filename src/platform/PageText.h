#pragma once

#include "platform/Node.h"
#include "platform/TextFormat.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include <limits>
#include <memory>
#include <vector>

// A long plain text in one format, such as a page of the reading screen: each paragraph is
// one text layout, set line by line. The lines down to `firstHeight` are laid out when the text
// is set and the rest from the event loop right after, so a new page is painted without
// waiting for its unseen end. Plain text only: nothing in it can be selected or pressed.
//
// A mark carried by a space (the pause signs over the gaps of the Quran text) and a sign that
// encloses the digits after it (the verse-end ornament) are kept on the line of the word before
// them: the space between is laid out as a no-break space. Only the layout sees that; text()
// is the text as it was set. Glyphs may reach beyond the text's box; boundingRect() covers them.
class PageText : public Node {
    Q_OBJECT
public:
    explicit PageText(qreal width, QGraphicsItem* parent = nullptr);
    ~PageText() override;

    void setWidth(qreal width);
    qreal width() const { return m_width; }

    // Replaces the whole base format; the text is laid out again in it.
    void setBaseFormat(const TextFormat& format);
    const TextFormat& baseFormat() const { return m_format; }

    // Paragraphs are separated by line feeds.
    void setText(const QString& plain);
    QString text() const { return m_text; }

    // Arabic-script justification as on a printed page: the lines are set flush to the
    // paragraph's start edge and each full line is brought to the measure when painted by
    // widening its plain spaces, never the joins inside its words. With justified alignment only.
    void setSpaceJustified(bool on);

    // Every paragraph before the last one that holds text is a heading: its lines are centred.
    void setHeadingsCentred(bool on);
    bool isHeading(int paragraph) const;

    // How far down the text is laid out at once when it is set (in the text's own units).
    void setFirstHeight(qreal height) { m_firstHeight = height; }

    // Vertical factor applied to the whole text.

    // Lays out what is left at once.
    void finishLayout();
    bool isLaidOut() const;
    // Height of the lines laid out so far, with the margins.
    qreal textHeight() const { return size().height(); }

    // The paragraphs as laid out, finishing the layout first; line positions are in the
    // node's units before the baseline shift.
    int paragraphCount() const;
    const QTextLayout* paragraph(int index) const;

    // The lines from top to bottom, finishing the layout first.
    int lineCount() const;
    struct LineSpan {
        int paragraph = -1;
        int line = -1; // within its paragraph
        int start = 0; // its first character in the paragraph
        int length = 0;
    };
    LineSpan lineSpan(int index) const;
    // Where line `index` is inked, in the node's units with the baseline shift.
    QRectF lineInk(int index) const;
    // Draws line `index` alone, as paint() draws it.
    void paintLine(QPainter* painter, int index) const;
    // Character `offset` of text(): its box, and the character at `point`, in the node's units
    // with the baseline shift applied (for screen readers); an empty box or -1 where none is.
    QRectF characterBox(int offset) const;
    int offsetAt(QPointF point) const;
    // The glyphs of `length` characters of a paragraph from `from`, where paint() puts them
    // (node units, the baseline shift and the widening of spaces applied).
    QList<QGlyphRun> glyphsAsPainted(int paragraph, int from, int length) const;

    // A band of `color` behind `length` characters of text() from `from`, one box per line
    // over the ink of their glyphs and the line's height. A new text takes it away.
    void setHighlight(int from, int length, const QColor& color);
    // The colour alone changes (a fade); an invalid or transparent one paints nothing.
    void setHighlightColor(const QColor& color);
    void clearHighlight();
    bool hasHighlight() const { return m_highlightLength > 0; }
    QColor highlightColor() const { return m_highlightColor; }
    // The boxes of the highlight, in the node's units with the baseline shift applied,
    // finishing the layout first.
    QList<QRectF> highlightBoxes() const;

    // The box of the text and every place its glyphs reach beyond it.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // After every layout step: the height may have grown.
    void laidOut();

private:
    struct Line {
        int paragraph;
        int line;
        qreal spacing = 0;       // extra width of each widened space
        std::vector<int> spaces; // their positions in the paragraph
        // A sign after the line's last word, from `hangFrom`, moves back over the word by `hang`.
        int hangFrom = std::numeric_limits<int>::max();
        qreal hang = 0;
        QRectF ink; // before the baseline shift
        std::vector<QGlyphRun> runs;
    };
    struct Paragraph;

    bool spaced() const;
    void relayout();
    void layoutUntil(qreal height);
    void planLine(int paragraph, QTextLine line);
    std::vector<QGlyphRun> runsOf(const Line& entry, int from, int to) const;
    const Line* lineHolding(int paragraph, int position) const;
    void scheduleRest();
    const QList<QRectF>& laidOutHighlight() const;

    qreal m_width;
    TextFormat m_format;
    QFont m_font;
    QTextOption m_option;
    QString m_text;
    bool m_spaceJustified = false;
    bool m_headingsCentred = false;
    qreal m_firstHeight = 0;

    std::vector<std::unique_ptr<Paragraph>> m_paragraphs;
    std::vector<Line> m_lines;
    QRectF m_ink;   // every line's ink, before the baseline shift
    int m_next = 0; // the paragraph that is being set
    qreal m_y = 0;  // top of the next line
    bool m_restScheduled = false;

    int m_highlightFrom = 0;
    int m_highlightLength = 0;
    QColor m_highlightColor;
    // The highlight's boxes over the lines laid out so far, before the baseline shift; made
    // again when their count changes.
    mutable QList<QRectF> m_highlightBoxes;
    mutable size_t m_highlightLines = 0;
    mutable bool m_highlightFresh = false;
};
