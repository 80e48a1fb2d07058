#include "interface/news/NewsPanel.h"

#include "interface/news/NewsMarkup.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shared/PanelArt.h"
#include "interface/shared/PartServices.h"
#include "platform/FontRegistry.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/Fonts.h"
#include "services/NewsFeed.h"
#include "services/Settings.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QVector>

namespace {
constexpr QRectF AREA{60, 176, 480, 640};
const QString PASSAGE_COLOUR = QStringLiteral("#990000");
// An announcement is a few paragraphs; a body of the size the feed accepts (up to 1 MiB) is
// shown up to this many characters, so that it is laid out at once.
constexpr qsizetype MAX_SHOWN = 8000;
const QString CUT_MARK = QStringLiteral(" …");

constexpr char16_t LRI = 0x2066;
constexpr char16_t PDI = 0x2069;
constexpr char16_t WORD_JOINER = 0x2060;

// A document that loads nothing a text names (pictures, style sheets, local or remote): an
// announcement must not read the user's files, nor stall on a device file or a large one.
class ClosedDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

// Draws pictures as nothing: the engine's own handler would still load a picture by its name
// when the document gives it none, or draw a placeholder icon.
class NoPicture : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return {}; }
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

// The address pattern, as ECMAScript reads it, matched by hand in one pass: the pattern's
// nested repetitions make a backtracking matcher take exponential time on a long word that
// ends badly. \s takes the Unicode spaces as ECMAScript's does; \b, \d and [a-z] are ASCII,
// [a-z] without case also taking the two letters whose case partners are ASCII (U+212A, U+017F).
bool isSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
           c == 0x205f || c == 0x3000 || c == 0xfeff;
}

char16_t fold(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return c + (u'a' - u'A');
    if (c == 0x212a)
        return u'k';
    if (c == 0x17f)
        return u's';
    return c;
}

bool isLetter(char16_t c) {
    c = fold(c);
    return c >= u'a' && c <= u'z';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isWord(char16_t c) {
    return (c < 0x80 && (isLetter(c) || isDigit(c))) || c == u'_';
}

// [^\s()<>]
bool isBody(char16_t c) {
    return !isSpace(c) && c != u'(' && c != u')' && c != u'<' && c != u'>';
}

// [^\s`!()\[\]{};:'".,<>?«»“”‘’]
bool isEnd(char16_t c) {
    static const QString punctuation = QStringLiteral("`!()[]{};:'\".,<>?«»“”‘’");
    return !isSpace(c) && !punctuation.contains(QChar(c));
}

// [a-z0-9.\-]
bool isHost(char16_t c) {
    return isLetter(c) || isDigit(c) || c == u'.' || c == u'-';
}

class AddressScanner {
public:
    explicit AddressScanner(QStringView text)
        : t(text)
        , n(text.size())
        , hostEnd(n + 1, n) {
        for (qsizetype i = n - 1; i >= 0; --i)
            hostEnd[i] = isHost(t[i].unicode()) ? hostEnd[i + 1] : i;
    }

    // The end of the address that starts at `i`, or -1.
    qsizetype matchAt(qsizetype i) const {
        const bool before = i > 0 && isWord(at(i - 1));
        if (before == isWord(at(i)))
            return -1; // no word boundary
        for (qsizetype p : {scheme(i), www(i), domain(i)}) {
            if (p < 0)
                continue;
            if (const qsizetype end = body(p); end >= 0)
                return end;
        }
        return -1;
    }

private:
    char16_t at(qsizetype i) const { return i >= 0 && i < n ? t[i].unicode() : 0; }
    bool literal(qsizetype i, const char* word) const {
        for (; *word; ++word, ++i) {
            if (fold(at(i)) != char16_t(*word))
                return false;
        }
        return true;
    }
    // https?:\/\/
    qsizetype scheme(qsizetype i) const {
        if (!literal(i, "http"))
            return -1;
        const qsizetype s = fold(at(i + 4)) == u's' ? i + 5 : i + 4;
        return literal(s, "://") ? s + 3 : -1;
    }
    // www\d{0,3}[.]
    qsizetype www(qsizetype i) const {
        if (!literal(i, "www"))
            return -1;
        qsizetype d = i + 3;
        while (d < i + 6 && isDigit(at(d)))
            ++d;
        return at(d) == u'.' ? d + 1 : -1;
    }
    // [a-z0-9.\-]+[.][a-z]{2,4}\/ : the slash ends the run of host characters.
    qsizetype domain(qsizetype i) const {
        const qsizetype slash = hostEnd[i];
        if (at(slash) != u'/')
            return -1;
        for (qsizetype letters = 2; letters <= 4; ++letters) {
            const qsizetype dot = slash - letters - 1;
            if (dot < i + 1 || at(dot) != u'.')
                continue;
            bool all = true;
            for (qsizetype k = dot + 1; k < slash && all; ++k)
                all = isLetter(at(k));
            if (all)
                return slash + 1;
        }
        return -1;
    }
    // \(([^\s()<>]+|(\([^\s()<>]+\)))*\) at `i`: the end after it, or -1.
    qsizetype group(qsizetype i) const {
        for (qsizetype k = i + 1; k < n;) {
            const char16_t c = at(k);
            if (c == u')')
                return k + 1;
            if (c == u'(') {
                qsizetype j = k + 1;
                while (j < n && isBody(at(j)))
                    ++j;
                if (j == k + 1 || at(j) != u')')
                    return -1;
                k = j + 1;
            } else if (isBody(c)) {
                ++k;
            } else {
                return -1;
            }
        }
        return -1;
    }
    // (?:[^\s()<>]+|group)+(?:group|[^\s`!()...]) from `p`: the furthest end, or -1.
    qsizetype body(qsizetype p) const {
        qsizetype end = -1;
        for (qsizetype i = p; i < n;) {
            const char16_t c = at(i);
            if (c == u'(') {
                const qsizetype e = group(i);
                if (e < 0)
                    break;
                if (i > p)
                    end = e;
                i = e;
            } else if (isBody(c)) {
                if (i > p && isEnd(c))
                    end = i + 1;
                ++i;
            } else {
                break;
            }
        }
        return end;
    }

    QStringView t;
    qsizetype n;
    QVector<qsizetype> hostEnd; // the end of the run of host characters from each position
};

// The announcement up to the shown length, cut neither inside a tag nor inside a character.
QString bounded(const QString& text) {
    if (text.size() <= MAX_SHOWN)
        return text;
    qsizetype cut = MAX_SHOWN;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    const qsizetype open = text.lastIndexOf(u'<', cut - 1);
    if (open >= 0 && text.indexOf(u'>', open) >= cut)
        cut = open;
    return text.left(cut) + CUT_MARK;
}

bool isLinkedAddress(const QTextFragment& fragment) {
    const QString href = fragment.charFormat().anchorHref();
    const QString shown = fragment.text();
    return href == shown || href == QStringLiteral("http://") + shown;
}

// The address with its line breaks only where each piece still reads as an address: after a
// slash of its path when it does not fit on one line, nowhere when it does.
QString unbreakable(const QString& address, bool fits) {
    const qsizetype host = address.indexOf(QStringLiteral("://"));
    const qsizetype path = address.indexOf(u'/', host < 0 ? 0 : host + 3);
    QString out;
    out.reserve(address.size() + 16);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, address);
    qsizetype from = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < address.size();
         at = breaks.toNextBoundary()) {
        out += QStringView(address).mid(from, at - from);
        from = at;
        const bool afterPathSlash = path >= 0 && at > path && address.at(at - 1) == u'/';
        if (fits || !afterPathSlash)
            out += QChar(WORD_JOINER);
    }
    out += QStringView(address).mid(from);
    return out;
}
} // namespace

NewsPanel::NewsPanel(Node* stg, const NewsFeed& news)
    : Panel(QStringLiteral("appNws"), stg)
    , m_news(news) {
    build();
}

void NewsPanel::build() {
    const PanelArt::Frame frame =
        PanelArt::frame(this, QStringLiteral("اطلاعیه"), QStringLiteral("Announcement"));
    m_parts.bands = frame.bands;
    m_header = frame.header;
    m_scroller = add(new ScrollArea(AREA.size()), QStringLiteral("scroller"), AREA.topLeft());
    addScroller(m_scroller);
    m_textBlock = new Node(QStringLiteral("textMc"));
    m_field = m_textBlock->add(new TextField(QSizeF(AREA.width(), 0)), QStringLiteral("txt"));
    m_field->setMultiline(true);
    m_field->setSizeToText(true);
    auto* doc = new ClosedDocument(m_field->textItem());
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    m_field->textItem()->setDocument(doc);
    doc->documentLayout()->registerHandler(QTextFormat::ImageObject, new NoPicture(doc));
    m_field->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: #1a5a54; text-decoration: underline; }"));
    m_scroller->setContent(m_textBlock);
    // Paper fading over the last line hints that the text goes on.
    PanelArt::art(this, QStringLiteral("nws_fade.svg"), {AREA.width(), 28}, QStringLiteral("fade"),
                  {AREA.left(), AREA.bottom() - 28});
    PanelArt::art(this, QStringLiteral("nws_bar.svg"), {420, 18}, QStringLiteral("bar"),
                  {90, AREA.bottom() + 6});
    m_parts.ok = addOkKey();
}

void NewsPanel::opening() {
    m_header->setState(settingsOf(stage()).language == QLatin1String("en") ? QStringLiteral("en")
                                                                           : QStringLiteral("fa"));
}

Timeline* NewsPanel::entry() {
    // The about panel's duration: shown at once after the first about panel of the run.
    const EntryDurations* durations = EntryDurations::of(this);
    return EntryAnimations::news(this, m_parts,
                                 durations ? durations->about : EntryDurations::FIRST);
}

void NewsPanel::entryEnded() {
    reScale();
    // The base format first, so that the text is laid out in it once rather than twice.
    setFont();
    setText();
    // One edit for both: the layout follows once.
    QTextCursor edit(m_field->document());
    edit.beginEditBlock();
    isolateAddresses();
    decorate();
    edit.endEditBlock();
}

void NewsPanel::reScale() {
    const bool rtl = settingsOf(stage()).language != QLatin1String("en");
    m_field->setScale(1);
    m_field->setPos(rtl ? AREA.width() - m_field->box().width() : 0, 0);
}

void NewsPanel::setText() {
    m_textBlock->setY(0);
    m_scroller->resetStart();
    m_field->setText(QString());
    // Line breaks in the announcement are its own: markup would fold them into spaces.
    QString markup = linkify(NewsMarkup::bounded(bounded(m_news.newsText())));
    markup.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    markup.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    m_field->setHtml(markup + QStringLiteral("<br>"));
    NewsMarkup::mendLinks(m_field->document());
    pictureAltTexts();
}

void NewsPanel::pictureAltTexts() {
    QTextDocument* doc = m_field->document();
    QList<QPair<int, QString>> pictures;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                for (int i = 0; i < fragment.length(); ++i)
                    pictures.append({fragment.position() + i, fragment.charFormat().stringProperty(
                                                                  QTextFormat::ImageAltText)});
            }
        }
    }
    if (pictures.isEmpty())
        return;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (auto it = pictures.crbegin(); it != pictures.crend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + 1, QTextCursor::KeepAnchor);
        QTextCharFormat text = cursor.charFormat();
        text.setObjectType(QTextFormat::NoObject);
        text.clearProperty(QTextFormat::ImageName);
        cursor.insertText(it->second.simplified(), text);
    }
    cursor.endEditBlock();
}

void NewsPanel::isolateAddresses() {
    QTextDocument* doc = m_field->document();
    struct Address {
        int position;
        int length;
        QString text;
        QTextCharFormat format;
    };
    QList<Address> found;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor() && isLinkedAddress(f))
                found.append({f.position(), f.length(), f.text(), f.charFormat()});
        }
    }
    if (found.isEmpty())
        return;
    const TextFormat& base = m_field->baseFormat();
    const QFontMetricsF metrics(FontRegistry::font(base.family, base.size));
    const qreal line = m_field->box().width() - 2 * (base.indent + base.margin);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        const bool fits = metrics.horizontalAdvance(it->text) <= line;
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        cursor.insertText(QChar(LRI) + unbreakable(it->text, fits) + QChar(PDI), it->format);
    }
    cursor.endEditBlock();
}

QString NewsPanel::linkify(const QString& text) {
    QString out;
    out.reserve(text.size());
    const AddressScanner scanner(text);
    qsizetype last = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An address inside a tag is markup (a picture's source, a link's own target).
        if (text.at(i) == u'<') {
            if (const qsizetype close = text.indexOf(u'>', i); close > i) {
                i = close;
                continue;
            }
        }
        const qsizetype end = scanner.matchAt(i);
        if (end < 0)
            continue;
        out += QStringView(text).mid(last, i - last);
        const QStringView address = QStringView(text).mid(i, end - i);
        out += QStringLiteral("<a target='_blank' href=\"%1\">%1</a>").arg(address);
        last = end;
        i = end - 1;
    }
    out += QStringView(text).mid(last);
    out.replace(QStringLiteral("\"www"), QStringLiteral("\"http://www"));
    return out;
}

void NewsPanel::setFont() {
    if (settingsOf(stage()).language == QLatin1String("fa"))
        Fonts::setFont(settingsOf(stage()).language, m_field, Fonts::ZAR, 38, 0, Colours::Siah_H,
                       Alignment::R, 55, true, true);
    else
        Fonts::setFont(settingsOf(stage()).language, m_field, Fonts::FRANKLIN, 32, -13,
                       Colours::Siah_H, Alignment::L, 57, true, false, true);
}

QList<QPair<int, int>> NewsPanel::passages(const QString& shown) {
    QList<QPair<int, int>> found;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = shown.indexOf(u'(', from);
        if (open < 0)
            break;
        const qsizetype close = shown.indexOf(u')', open + 1);
        if (close < 0)
            break;
        if (close > open + 1)
            found.append({int(open + 1), int(close - open - 1)});
        from = close + 1;
    }
    return found;
}

void NewsPanel::decorate() {
    QTextDocument* doc = m_field->document();
    // The base format leaves links in their colour only; a line under them says they can be tapped.
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor())
                continue;
            QTextCursor cursor(doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(underline);
        }
    }
    QTextCharFormat colour;
    colour.setForeground(Colours::toColor(PASSAGE_COLOUR));
    for (const auto& [start, length] : passages(doc->toPlainText())) {
        QTextCursor cursor(doc);
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(colour);
    }
}

#include "NewsPanel.moc"
