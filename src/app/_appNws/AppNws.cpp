/*
 * Shows the announcement in a scrolling panel whose addresses can be tapped. The constructor
 * builds the parts, and show() puts the panel on the stage and starts its entry. The text is
 * filled in and the controls are switched on only when PAGE_ANIM_DONE arrives. The OK key calls
 * hide(), which removes the panel, sends AppNws_DONE and schedules its deletion, so a panel is
 * shown once and then discarded.
 */
#include "app/_appNws/AppNws.h"

#include "app/_appStn/PnlArt.h"
#include "ast/Aln.h"
#include "ast/Anm.h"
#include "ast/Col.h"
#include "ast/Evt.h"
#include "ast/Fnt.h"
#include "ast/Nws.h"
#include "ast/Stn.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"

#include <QGraphicsScene>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// The text window in the panel's coordinates. The fade and the bar are placed from its bottom
// edge, which is at 176 + 640 = 816.
constexpr QRectF AREA{60, 176, 480, 640};
const QString PASSAGE_COLOUR = QStringLiteral("#990000");

// The address pattern, as ECMAScript reads it. ECMAScript's \s also takes the Unicode spaces,
// which PCRE's does not without changing \b as well, so they are spelled out; \b and [a-z] stay
// ASCII as in ECMAScript.
const QRegularExpression& addressPattern() {
    // Compiled once, on the first call, and shared by later ones.
    static const QRegularExpression re = [] {
        // A match begins with a web scheme, with "www", or with a dotted name followed by a slash;
        // a bare dotted name is left as text. The last character may not be punctuation, so a full
        // stop after an address stays outside the link.
        QString pattern = QStringLiteral(
            "\\b((?:https?:\\/\\/|www\\d{0,3}[.]|[a-z0-9.\\-]+[.][a-z]{2,4}\\/)(?:[^\\s()<>]+|"
            "\\(([^\\s()<>]+|(\\([^\\s()<>]+\\)))*\\))+(?:\\(([^\\s()<>]+|(\\([^\\s()<>]+\\)))*"
            "\\)|[^\\s`!()\\[\\]{};:'\".,<>?«»“”‘’]))");
        // This works because each \s in the pattern stands inside a bracketed class, where a list
        // of characters adds members. Outside a class the same list would demand them one after
        // another.
        pattern.replace(QStringLiteral("\\s"),
                        QStringLiteral("\\s\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}"
                                       "\\x{202f}\\x{205f}\\x{3000}\\x{feff}"));
        QRegularExpression compiled(pattern, QRegularExpression::CaseInsensitiveOption);
        compiled.optimize();
        return compiled;
    }();
    return re;
}
} // namespace

AppNws::AppNws(Node* stg)
    : Node(QStringLiteral("appNws"))
    , _stg(stg) {
    build();
}

void AppNws::build() {
    PnlArt::frame(this, QStringLiteral("اطلاعیه"), QStringLiteral("Announcement"));
    m_scroller = add(new ScrollArea(AREA.size()), QStringLiteral("scroller"), AREA.topLeft());
    m_textMc = new Node(QStringLiteral("textMc"));
    // The height of 0 is only a start: the field takes its height from the text, within the fixed
    // width.
    m_field = m_textMc->add(new TextField(QSizeF(AREA.width(), 0)), QStringLiteral("txt"));
    m_field->setMultiline(true);
    m_field->setSizeToText(true);
    m_field->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: #1a5a54; text-decoration: underline; }"));
    m_scroller->setContent(m_textMc);
    // Paper fading over the last line hints that the text goes on.
    PnlArt::art(this, QStringLiteral("nws_fade.svg"), {AREA.width(), 28}, QStringLiteral("fade"),
                {AREA.left(), AREA.bottom() - 28});
    PnlArt::art(this, QStringLiteral("nws_bar.svg"), {420, 18}, QStringLiteral("bar"),
                {90, AREA.bottom() + 6});
    Node* ok = PnlArt::okKey(this);

    Node* mask = add(new Node(), QStringLiteral("btnMsk"));
    mask->setSize({600, 1000});
    mask->addState(QStringLiteral("none"));
    mask->addState(QStringLiteral("btnOk"),
                   PnlArt::art(mask, QStringLiteral("stn_ok_prs.svg"), PnlArt::OK_SIZE, QString(),
                               PnlArt::OK_POS));
    m_ok = new PressAction(ok, [this] { hide(); });
    m_ok->setMask(mask);
}

void AppNws::show() {
    // Without a stage nothing is shown and no event is sent.
    if (!_stg)
        return;
    setPos(0, 0);
    child(QStringLiteral("hdr"))
        ->setState(Stn::lng == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("fa"));
    PnlArt::putOnTop(this, _stg);
    // The mask is as large as the whole panel, the OK key included, so it must not take presses
    // itself.
    child(QStringLiteral("btnMsk"))->setTouchBlind(true);
    m_animDone = Evt::e.once(Evt::PAGE_ANIM_DONE, this, [this] { onAnimDone(); });
    // The about panel's duration: shown at once after the first about panel of the run.
    Anm::nws(this);
}

// decorate() has to follow the other two: it works on the document that setText() filled and lays
// its formats over the one setFont() applied. Key and scrolling come last, once the content is
// complete.
void AppNws::onAnimDone() {
    m_animDone.remove();
    reScale();
    setText();
    setFont();
    decorate();
    m_ok->activate();
    m_scroller->scrollOn();
}

void AppNws::reScale() {
    const bool rtl = Stn::lng != QLatin1String("en");
    m_field->setScale(1);
    // Right-to-left text keeps its right edge on the area's: a box 460 wide is placed at x = 20.
    m_field->setPos(rtl ? AREA.width() - m_field->box().width() : 0, 0);
}

void AppNws::setText() {
    m_textMc->setY(0);
    m_scroller->resetStart();
    m_field->setText(QString());
    // Line breaks in the announcement are its own: markup would fold them into spaces.
    QString markup = linkify(Nws::getNwsTxt());
    // Windows line ends are reduced first, so each gives one break and no stray carriage return
    // stays in the markup.
    markup.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    markup.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    m_field->setHtml(markup + QStringLiteral("<br>"));
}

// Copies the text between matches as it is and wraps each match in a link; `last` marks the end of
// the previous match.
QString AppNws::linkify(const QString& text) {
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = addressPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString address = m.captured(0);
        out += QStringLiteral("<a target='_blank' href=\"%1\">%1</a>").arg(address);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    // An address without a scheme would be taken as a relative link. The search includes the
    // opening quote, so only the link's target changes and the visible address stays as written.
    out.replace(QStringLiteral("\"www"), QStringLiteral("\"http://www"));
    return out;
}

void AppNws::setFont() {
    if (Stn::lng == QLatin1String("fa"))
        Fnt::setFont(m_field, Fnt::ZAR, 38, 0, Col::Siah_H, Aln::R, 55, true, true);
    else
        Fnt::setFont(m_field, Fnt::FRANKLIN, 32, -13, Col::Siah_H, Aln::L, 57, true, false, true);
}

// Returns the start and length of each text between round brackets, without the brackets: "a (bc)
// d" gives (3, 2). Empty pairs are skipped, and an opening bracket that is never closed ends the
// search. A passage runs to the first closing bracket, so "(a(b)c)" gives "a(b".
QList<QPair<int, int>> AppNws::passages(const QString& shown) {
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

void AppNws::decorate() {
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
            // Merging changes the underline alone and keeps the font and colour already set.
            cursor.mergeCharFormat(underline);
        }
    }
    QTextCharFormat colour;
    colour.setForeground(Col::toColor(PASSAGE_COLOUR));
    // The plain text has one character for each position in the document, line breaks included, so
    // its indexes serve as cursor positions.
    for (const auto& [start, length] : passages(doc->toPlainText())) {
        QTextCursor cursor(doc);
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(colour);
    }
}

void AppNws::hide() {
    m_scroller->scrollOff();
    m_ok->deactivate();
    // Losing its parent makes the panel a top-level item of the same scene, so it must also be
    // removed from the scene.
    setParentItem(nullptr);
    if (scene())
        scene()->removeItem(this);
    Evt::send(Evt::AppNws_DONE, QLatin1String(""));
    // The call usually comes from the panel's own key, so the panel has to outlive it; deletion
    // waits for the event loop.
    deleteLater();
}
