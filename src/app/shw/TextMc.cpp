#include "app/shw/TextMc.h"

#include "app/shw/TxtBrd.h"
#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/PgeHelper.h"
#include "ast/Sel.h"
#include "ast/Stn.h"
#include "Main.h"
#include "platform/ScrollArea.h"
#include "platform/TextField.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <limits>

namespace shw {

TextMc::TextMc()
    : Node(QStringLiteral("textMc")) {
    setSize(TxtBrd::SIZE);
    m_field = add(new TextField(TxtBrd::SIZE), QStringLiteral("txt"), {0, TOP});
    connect(m_field, &TextField::laidOut, this, &TextMc::fitToText);
}

void TextMc::init() {
    m_field->setMultiline(true);
    m_field->setSizeToText(true);
    // The surface is stretched by w/600 across and h/1000 down; the text keeps the across
    // factor in both directions.
    qreal factor = 1;
    if (Main::w > 0 && Main::h > 0)
        factor = (Main::w / 600.0) / (Main::h / 1000.0);
    m_field->setVerticalScale(factor);
    fitToText();
}

void TextMc::update() {
    const QString page = PgeHelper::pgeTxt(Stn::shwLng, static_cast<int>(Sel::chpNum),
                                           static_cast<int>(Sel::pgeNum)) +
                         QLatin1Char(' ');
    // Every page starts at its top, also when the last one was scrolled or still moving.
    if (auto* area = qobject_cast<ScrollArea*>(parentObject()))
        area->scrollTo(0);
    else
        setY(0);
    m_field->setText(QString());
    // The format goes in before the text, so the page is laid out once in it, not first in the
    // format of the page before.
    const QString key = Stn::lng + Stn::shwLng + Stn::stnSiz;
    if (key != m_formatKey) {
        m_formatKey = key;
        applyRow();
    }
    m_field->setText(page + QLatin1Char('\n'));
    if (Stn::shwLng == Lng::AR || Stn::shwLng == Lng::FA)
        justifyArabicScript();
}

void TextMc::setFont() {
    applyRow();
    if (Stn::shwLng == Lng::AR || Stn::shwLng == Lng::FA)
        justifyArabicScript();
}

void TextMc::applyRow() {
    const QString& lng = Stn::shwLng;
    const unsigned size = Fnt::getSiz(Stn::stnSiz, lng);
    // 1.44 x size, the fraction dropped; whole numbers avoid 1.44 * 50 landing below 72.
    const unsigned lineHeight = size * 144 / 100;
    if (lng == Lng::AR)
        Fnt::setFont(m_field, Fnt::NASKH, size, 30, Col::Siah_H, Aln::J, lineHeight, true, true);
    else if (lng == Lng::FA)
        Fnt::setFont(m_field, Fnt::ZAR, size, 30, Col::Siah_H, Aln::J, lineHeight, true, true);
    else
        Fnt::setFont(m_field, Fnt::FRANKLIN, size, 20, Col::Siah_M, Aln::J, lineHeight, true, false,
                     true);
    if (lng == Lng::AR || lng == Lng::FA)
        justifyArabicScript();
}

void TextMc::justifyArabicScript() {
    // The engine spreads Arabic-script lines by opening gaps between joined letters; a printed
    // page widens the spaces between words instead. So the lines are set flush right and the
    // plain spaces of each full line share the line's slack. A space that carries a mark (a
    // pause sign over the gap) is shaped with the mark and keeps its width.
    QTextDocument* doc = m_field->document();
    struct Line {
        qreal slack;
        int length;
        QVector<int> spaces;
    };
    QVector<Line> lines;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            Line entry{line.width() - line.naturalTextWidth(), line.textLength(), {}};
            // The last line of a paragraph stays as it is.
            if (i + 1 < layout->lineCount()) {
                int end = line.textStart() + line.textLength();
                while (end > line.textStart() && text.at(end - 1).isSpace())
                    --end;
                for (int k = line.textStart(); k < end; ++k) {
                    if (text.at(k) == QLatin1Char(' ') && !text.at(k + 1).isMark())
                        entry.spaces.append(block.position() + k);
                }
            }
            lines.append(entry);
        }
    }

    auto apply = [&](qreal margin) {
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        QTextBlockFormat flush;
        flush.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        cursor.mergeBlockFormat(flush);
        for (const Line& line : lines) {
            const qreal spacing = line.spaces.isEmpty()
                                      ? 0
                                      : qMax<qreal>(0, line.slack - margin) / line.spaces.size();
            for (int at : line.spaces) {
                cursor.setPosition(at);
                cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
                QTextCharFormat gap;
                gap.setFontWordSpacing(spacing);
                cursor.mergeCharFormat(gap);
            }
        }
        cursor.endEditBlock();
        doc->documentLayout()->documentSize();
    };
    auto sameBreaks = [&] {
        int n = 0;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i, ++n) {
                if (n >= lines.size() || layout->lineAt(i).textLength() != lines.at(n).length)
                    return false;
            }
        }
        return n == lines.size();
    };

    // Splitting the text at the widened spaces changes its shaping by a hair, and large letters
    // overhang more: keep a margin, and a wider one when a line would wrap differently.
    const qreal size = m_field->baseFormat().size;
    bool fits = false;
    for (qreal margin : {size * 0.1, size * 0.3, size}) {
        apply(margin);
        if ((fits = sameBreaks()))
            break;
    }
    if (!fits)
        apply(std::numeric_limits<qreal>::max());
    fitToText();
}

QString TextMc::text() const {
    return m_field->text();
}

void TextMc::fitToText() {
    const qreal height = TOP + m_field->size().height() * m_field->verticalScale() + BOTTOM;
    setSize({TxtBrd::SIZE.width(), height});
}

} // namespace shw
