#include "platform/TextField.h"

#include "platform/Accessible.h"
#include "platform/FontRegistry.h"
#include "platform/Log.h"

#include <functional>
#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QDesktopServices>
#include <QGlyphRun>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {
// A press that travels further than this (a scroll drag) does not open the link under it.
constexpr qreal LINK_DRAG_LIMIT = 3;

// The text item takes presses on links only, so a press anywhere else reaches what lies
// beneath (a scroll area, a button); the text is never selectable.
class LinkTextItem : public QGraphicsTextItem {
public:
    LinkTextItem(QGraphicsItem* parent, std::function<void(const QString&)> onLink)
        : QGraphicsTextItem(parent)
        , m_onLink(std::move(onLink)) {}

    bool linksOn = false;
    // Plain text drawn from its laid-out glyphs, only the lines in the exposed part.
    bool paintsRowsInView = false;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override {
        if (!paintsRowsInView) {
            QGraphicsTextItem::paint(painter, option, widget);
            return;
        }
        if (m_rowsStale)
            collectRows();
        const QRectF seen = option->exposedRect;
        // Rows run down the text in order: start at the first that reaches the exposed part.
        auto row = std::lower_bound(m_rows.cbegin(), m_rows.cend(), seen.top(),
                                    [](const Row& r, qreal top) { return r.bottom < top; });
        for (; row != m_rows.cend() && row->top <= seen.bottom(); ++row) {
            painter->setPen(row->color);
            for (const QGlyphRun& run : row->runs)
                painter->drawGlyphRun(row->origin, run);
        }
    }
    void prepareRows() {
        if (paintsRowsInView && m_rowsStale)
            collectRows();
    }
    void watchLayout() {
        if (m_watchingLayout)
            return;
        m_watchingLayout = true;
        const auto stale = [this] { m_rowsStale = true; };
        connect(document(), &QTextDocument::contentsChanged, this, stale);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, stale);
    }

    // The engine reports a new document size only when its lazy layout finishes in the event
    // loop; a frame painted before that would cull the lines past the old size.
    QRectF boundingRect() const override { return m_bounds; }
    void fitBounds() {
        const QRectF bounds(QPointF(), document()->size());
        if (bounds != m_bounds) {
            prepareGeometryChange();
            m_bounds = bounds;
        }
    }

protected:
    QString anchorAt(QPointF pos) const { return document()->documentLayout()->anchorAt(pos); }
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        m_anchor =
            linksOn && event->button() == Qt::LeftButton ? anchorAt(event->pos()) : QString();
        if (m_anchor.isEmpty()) {
            event->ignore();
            return;
        }
        m_pressScene = event->scenePos();
        m_pressItem = scenePos();
        event->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        const QString anchor = m_anchor;
        m_anchor.clear();
        // A press that dragged the text (or travelled off) was a scroll, not a tap.
        const bool dragged =
            (scenePos() - m_pressItem).manhattanLength() > LINK_DRAG_LIMIT ||
            (event->scenePos() - m_pressScene).manhattanLength() > LINK_DRAG_LIMIT * 3;
        if (!anchor.isEmpty() && !dragged && anchorAt(event->pos()) == anchor)
            m_onLink(anchor);
    }
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override {
        if (linksOn && !anchorAt(event->pos()).isEmpty())
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }

private:
    // The glyphs of one stretch of one colour in a block, as its layout draws them.
    struct Row {
        qreal top;
        qreal bottom;
        QPointF origin;
        QColor color;
        QList<QGlyphRun> runs;
    };
    void collectRows() {
        m_rows.clear();
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            const QRectF box = layout->blockBoundingRect(block);
            const QTextLayout* lines = block.layout();
            if (!lines)
                continue;
            for (auto part = block.begin(); !part.atEnd(); ++part) {
                const QTextFragment fragment = part.fragment();
                if (!fragment.isValid())
                    continue;
                const QBrush ink = fragment.charFormat().foreground();
                m_rows.push_back(
                    {box.top(), box.bottom(), lines->position(),
                     ink.style() == Qt::NoBrush ? defaultTextColor() : ink.color(),
                     lines->glyphRuns(fragment.position() - block.position(), fragment.length())});
            }
        }
        m_rowsStale = false;
    }

    std::vector<Row> m_rows;
    bool m_rowsStale = true;
    bool m_watchingLayout = false;
    QRectF m_bounds;
    std::function<void(const QString&)> m_onLink;
    QString m_anchor;
    QPointF m_pressScene;
    QPointF m_pressItem;
};

LinkTextItem* linkItem(QGraphicsTextItem* item) {
    return static_cast<LinkTextItem*>(item);
}
} // namespace

TextField::TextField(QSizeF box, QGraphicsItem* parent)
    : Node(QString(), parent)
    , m_item(new LinkTextItem(this, [this](const QString& href) { onLink(href); })) {
    FontRegistry::registerAll();
    m_item->setCacheMode(QGraphicsItem::NoCache);
    m_item->setAcceptedMouseButtons(Qt::NoButton);
    m_item->setTextInteractionFlags(Qt::NoTextInteraction);
    m_item->document()->setDocumentMargin(0);
    m_item->document()->setUndoRedoEnabled(false);
    setBox(box);
    applyFormat();
}

void TextField::setBox(QSizeF box) {
    const bool rewrap = box.width() != m_box.width();
    m_box = box;
    if (rewrap)
        applyFormat();
    else
        relayout();
}

void TextField::setPaintsRowsInView(bool on) {
    auto* item = linkItem(m_item);
    if (on)
        item->watchLayout();
    item->paintsRowsInView = on;
    m_item->setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, on);
    m_item->update();
}

void TextField::prepareRows() {
    linkItem(m_item)->prepareRows();
}

void TextField::setMultiline(bool on) {
    m_multiline = on;
    applyFormat();
}

void TextField::setText(const QString& plain) {
    const bool changed = plain != m_source || m_isHtml;
    m_source = plain;
    m_isHtml = false;
    linkItem(m_item)->linksOn = false;
    m_item->setAcceptedMouseButtons(Qt::NoButton);
    m_item->setAcceptHoverEvents(false);
    m_item->unsetCursor();
    applyFormat();
    // What a sighted user sees change, a screen reader hears.
    if (changed)
        Accessible::textChanged(this, plain);
}

void TextField::setText(const QString& plain, const TextFormat& format) {
    m_format = format;
    setText(plain);
}

void TextField::setHtml(const QString& html) {
    m_source = html;
    m_isHtml = true;
    m_item->setHtml(html);
    linkItem(m_item)->linksOn = true;
    m_item->setAcceptedMouseButtons(Qt::LeftButton);
    m_item->setAcceptHoverEvents(true);
    applyFormat();
}

QString TextField::text() const {
    return m_item->document()->toPlainText();
}

void TextField::setBaseFormat(const TextFormat& format) {
    m_format = format;
    applyFormat();
}

void TextField::applyFormat() {
    QTextDocument* doc = m_item->document();
    // Each default below lays out what the document holds; plain text is replaced anyway, so
    // the old text goes first instead of being laid out again in the new defaults.
    if (!m_isHtml)
        doc->clear();
    const QFont font = FontRegistry::font(m_format.family, m_format.size);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(m_format.margin);
    m_item->setDefaultTextColor(m_format.color);

    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(m_format.direction);
    const Qt::Alignment align = m_format.layoutAlignment();
    option.setAlignment(align);
    option.setWrapMode(m_multiline ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                   : QTextOption::NoWrap);
    doc->setDefaultTextOption(option);

    QTextBlockFormat block;
    block.setAlignment(align);
    block.setLayoutDirection(m_format.direction);
    if (m_format.lineHeight > 0)
        block.setLineHeight(m_format.lineHeight, QTextBlockFormat::FixedHeight);
    if (m_format.indent > 0) {
        block.setLeftMargin(m_format.indent);
        block.setRightMargin(m_format.indent);
    }

    QTextCharFormat chars;
    chars.setFont(font, QTextCharFormat::FontPropertiesAll);
    chars.setFontFamilies(FontRegistry::familiesWithFallback(m_format.family));
    chars.setFontWordSpacing(0);
    // One shift for the whole text: moving the text exactly is steadier than a baseline offset,
    // which the engine partly absorbs into the line height when it raises.
    m_item->setPos(0, -m_format.shift);

    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    if (m_isHtml) {
        // Markup keeps its own colours, links, bold and italics: only the base properties are
        // laid over it; the face's own weight comes with the default font.
        cursor.select(QTextCursor::Document);
        cursor.setBlockFormat(block);
        chars.clearForeground();
        chars.clearProperty(QTextFormat::FontWeight);
        chars.clearProperty(QTextFormat::FontItalic);
        cursor.mergeCharFormat(chars);
    } else {
        // Plain text is set afresh in its format: every new paragraph takes the block format
        // of the one before, and the text is laid out once instead of once per pass.
        chars.setForeground(m_format.color);
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(chars);
        cursor.insertText(m_source, chars);
    }
    if (!m_format.digitFamily.isEmpty())
        FontRegistry::setDigitFace(doc, m_format.digitFamily);
    cursor.endEditBlock();
    relayout();
}

void TextField::relayout() {
    const qreal width = m_box.width() > 0 ? m_box.width() : -1;
    if (m_item->textWidth() != width)
        m_item->setTextWidth(width);
    QTextDocument* doc = m_item->document();
    doc->documentLayout()->documentSize();
    linkItem(m_item)->fitBounds();
    const QSizeF size(m_box.width(), m_sizeToText ? textHeight() : m_box.height());
    if (size != this->size())
        setSize(size);
    m_item->update();
    emit laidOut();
}

void TextField::setSizeToText(bool on) {
    m_sizeToText = on;
    relayout();
}

qreal TextField::textHeight() const {
    return m_item->document()->size().height();
}

QRectF TextField::ink() const {
    QRectF ink;
    const QTextDocument* doc = m_item->document();
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            for (const QGlyphRun& run : layout->lineAt(i).glyphRuns()) {
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> at = run.positions();
                for (qsizetype g = 0; g < glyphs.size(); ++g)
                    ink |= run.rawFont()
                               .boundingRect(glyphs.at(g))
                               .translated(at.at(g) + layout->position());
            }
        }
    }
    return m_item->mapRectToParent(ink);
}

QTextDocument* TextField::document() const {
    return m_item->document();
}

TextField::LinkOpener& TextField::linkOpener() {
    static LinkOpener opener;
    return opener;
}

void TextField::setLinkOpener(LinkOpener opener) {
    linkOpener() = std::move(opener);
}

bool TextField::openLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("mailto"))) {
        MLOG << "Error: link not opened, only http, https and mailto are allowed: "
             << url.toString();
        return false;
    }
    const bool opened = linkOpener() ? linkOpener()(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        MLOG << "Error: no program opened " << url.toString();
        return false;
    }
    return true;
}

QRectF TextField::characterBox(int offset) const {
    const QTextDocument* doc = m_item->document();
    const QTextBlock block = doc->findBlock(offset);
    if (!block.isValid() || offset < 0 || offset >= doc->characterCount() - 1)
        return {};
    const QTextLayout* layout = block.layout();
    const int at = offset - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(at) : QTextLine();
    if (!line.isValid())
        return {};
    const qreal a = line.cursorToX(at);
    const qreal b = at < block.length() - 1 ? line.cursorToX(at + 1) : a;
    // A mark drawn over the letter before it, or an invisible control, takes no width of its own.
    const qreal width = qMax<qreal>(qAbs(b - a), 1);
    const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft();
    return m_item->mapRectToParent(
        QRectF(qMin(a, b), line.y(), width, line.height()).translated(origin));
}

int TextField::offsetAt(QPointF point) const {
    const QPointF at = m_item->mapFromParent(point);
    if (!QRectF(QPointF(), m_item->document()->size()).contains(at))
        return -1;
    // The layout gives the cursor place nearest the point; the character whose box holds the
    // point is on that line, a letter before a mark or control that takes no width.
    const int near = m_item->document()->documentLayout()->hitTest(at, Qt::ExactHit);
    const QPair<int, int> line = lineAround(near);
    int thin = -1;
    for (int offset = line.first; near >= 0 && offset < line.second; ++offset) {
        const QRectF box = characterBox(offset);
        if (!box.contains(point))
            continue;
        if (box.width() > 1)
            return offset;
        thin = thin < 0 ? offset : thin;
    }
    return thin;
}

QPair<int, int> TextField::lineAround(int offset) const {
    const QTextBlock block = m_item->document()->findBlock(offset);
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    const QTextLine line =
        layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
    if (!line.isValid())
        return {-1, -1};
    const int start = block.position() + line.textStart();
    return {start, start + line.textLength()};
}

QList<TextField::Link> TextField::links() const {
    QList<Link> out;
    if (!m_isHtml)
        return out;
    const QTextDocument* doc = m_item->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString href = f.charFormat().anchorHref();
            if (!f.charFormat().isAnchor() || href.isEmpty())
                continue;
            // A link drawn in several formats is several fragments side by side.
            if (!out.isEmpty() && out.last().href == href && out.last().end == f.position())
                out.last().end = f.position() + f.length();
            else
                out.append({f.position(), f.position() + f.length(), href});
        }
    }
    return out;
}

bool TextField::followLink(const QString& href) {
    if (!linkItem(m_item)->linksOn || href.isEmpty())
        return false;
    onLink(href);
    return true;
}

void TextField::onLink(const QString& href) {
    const QUrl url(href);
    if (openLink(url))
        emit linkOpened(url);
}
