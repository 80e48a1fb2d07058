#pragma once

#include "platform/Node.h"
#include "platform/TextFormat.h"

#include <QList>
#include <QPair>

#include <functional>

class QGraphicsTextItem;
class QTextDocument;

// A rich-text field in a fixed box: plain text with line breaks, or simple HTML with links.
// Links open in the system's browser or mail program (http, https and mailto only).
class TextField : public Node {
    Q_OBJECT
public:
    explicit TextField(QSizeF box = QSizeF(100, 40), QGraphicsItem* parent = nullptr);

    void setBox(QSizeF box);
    QSizeF box() const { return m_box; }

    // For a tall plain text mostly outside the view, such as a list's column: painted from
    // its laid-out glyphs, only the lines that are exposed, instead of through the text
    // document's own painting. Colours follow the text; no links, underlines or backgrounds.
    void setPaintsRowsInView(bool on);
    // Takes the laid-out glyphs of such a text now rather than at its next paint, which may
    // be a frame of a scroll.
    void prepareRows();
    // Multi-line fields wrap at the box width; single-line fields never wrap.
    void setMultiline(bool on);
    bool isMultiline() const { return m_multiline; }

    void setText(const QString& plain);
    // A new text in a new base format, laid out once.
    void setText(const QString& plain, const TextFormat& format);
    void setHtml(const QString& html);
    QString text() const;
    bool isHtml() const { return m_isHtml; }

    // Replaces the whole base format and lays the text out again at once.
    void setBaseFormat(const TextFormat& format);
    const TextFormat& baseFormat() const { return m_format; }
    Qt::LayoutDirection direction() const { return m_format.direction; }
    QLocale textLocale() const { return m_format.locale; }

    // When on, the node's height follows the laid-out text instead of the box (width stays).
    void setSizeToText(bool on);
    // Height of the laid-out text in the field's own units.
    qreal textHeight() const;
    // Where the glyph outlines are drawn, in the field's own units; empty for no text.
    QRectF ink() const;

    // Vertical factor applied to the whole field.

    QTextDocument* document() const;
    QGraphicsTextItem* textItem() const { return m_item; }

    // Character `offset` of text(): its box, and the character at `point`, both in the field's
    // units (for screen readers); an empty box or -1 where none is.
    QRectF characterBox(int offset) const;
    int offsetAt(QPointF point) const;
    // The line as laid out that holds character `offset`: its first character and the one
    // after its last; (-1, -1) for none.
    QPair<int, int> lineAround(int offset) const;
    // The links of an HTML text, in the order of the text, with their characters in text().
    struct Link {
        int start = 0;
        int end = 0;
        QString href;
    };
    QList<Link> links() const;
    // Opens `href` as a tap on its link does, when the text holds links that take taps.
    bool followLink(const QString& href);

    // Opens http, https and mailto addresses outside the app; logs and refuses the rest.
    static bool openLink(const QUrl& url);
    // Stands in for the platform's opener once an address has passed the scheme check (tests
    // watch what would be opened); an empty opener restores the platform's.
    using LinkOpener = std::function<bool(const QUrl&)>;
    static void setLinkOpener(LinkOpener opener);

signals:
    void linkOpened(const QUrl& url);
    void laidOut();

private:
    static LinkOpener& linkOpener();
    void applyFormat();
    void relayout();
    void onLink(const QString& href);

    QGraphicsTextItem* m_item = nullptr;
    QSizeF m_box;
    TextFormat m_format;
    QString m_source;
    bool m_isHtml = false;
    bool m_multiline = true;
    bool m_sizeToText = false;
};
