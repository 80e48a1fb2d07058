#include "interface/home/ChapterList.h"

#include "interface/home/Body.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/PageSelector.h"
#include "interface/home/RowLines.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/PartServices.h"
#include "interface/shell/Screen.h"
#include "platform/Log.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Quran.h"
#include "services/QuranDivisions.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QAbstractTextDocumentLayout>
#include <QPropertyAnimation>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace Home {

namespace {
constexpr qreal LIST_W = 544;
constexpr qreal NUM_W = 120;
// Between a juz tag and the number it stands beside.
constexpr qreal TAG_GAP = 3;
constexpr qreal NAME_W = 269;
constexpr int LINE_H = 70;
// A press and release closer than this is a tap; anything further is a drag.
constexpr int TAP_SLOP = 3;

// Entries 1 to 114 of one number-order section; element 0 is unused. Line breaks that a file
// puts after a comma belong to no entry.
QStringList entries(const QStringList& sections, int section) {
    QStringList items = sections.value(section).split(QLatin1Char(','));
    QStringList out;
    out.reserve(ChapterList::ROWS + 1);
    for (int i = 0; i <= ChapterList::ROWS; ++i)
        out << items.value(i).trimmed();
    if (items.size() <= ChapterList::ROWS)
        MLOG << "Read ERR! chapter list section " << section << " holds " << items.size() - 1
             << " entries";
    return out;
}
} // namespace

ChapterList::ChapterList()
    : Node(QStringLiteral("selChp")) {
    const qreal height = ROWS * itemHeight;
    m_list = new Node(QStringLiteral("list"));
    m_list->setSize({LIST_W, height});
    m_list->add(new RowLines({LIST_W, height}, itemHeight), QStringLiteral("lines"));
    m_bgSel = m_list->add(new SvgArt(QStringLiteral("hme_marker.svg"), {536, 60}),
                          QStringLiteral("bgSel"), {4, 5});
    m_num = m_list->add(new TextField({NUM_W, height}), QStringLiteral("num"));
    m_nme = m_list->add(new TextField({NAME_W, height}), QStringLiteral("nme"));
    // One line per entry, whatever its length: a name that wrapped would push every name
    // after it a row below its number. The longest English names reach a little past the
    // column, into the free space before the numbers.
    m_num->setMultiline(false);
    m_nme->setMultiline(false);
    m_num->setPaintsRowsInView(true);
    m_nme->setPaintsRowsInView(true);
    m_juzTags = m_list->add(new Node(), QStringLiteral("juz"));
    m_slide = new QPropertyAnimation(m_bgSel, "y", this);
    m_slide->setEasingCurve(QEasingCurve::OutQuad);
    connect(m_list, &QGraphicsObject::yChanged, this, &ChapterList::drawOnlyInBox);
    connect(m_bgSel, &QGraphicsObject::yChanged, this, &ChapterList::drawOnlyInBox);
    connect(m_list, &Node::pressed, this, &ChapterList::doDown);
    connect(m_list, &Node::released, this, &ChapterList::doUp);
    connect(m_list, &Node::left, this, [this] {
        // Leaving the list ends the press without a tap: the finger is no longer on a row.
        m_down = false;
    });
}

void ChapterList::init() {
    const DataSet& data = Screen::of(this)->services().data();
    persianOrder = entries(data.sel1Fa, 1);
    englishOrder = entries(data.sel1En, 2);
    update(true);
}

void ChapterList::update(bool changeY) {
    setLanguage();
    setLbl();
    setFnt();
    setJuzTags();
    moveMarker(int(selectionOf(this).chapter), changeY);
}

void ChapterList::setLanguage() {
    // The vertical offsets seat each face's letters in the middle of its rows.
    if (settingsOf(this).language == Language::FA) {
        m_nme->setPos(250, 0);
        m_num->setPos(32, -5);
    } else {
        m_nme->setPos(60, -27);
        m_num->setPos(424, -27);
    }
}

void ChapterList::setLbl() {
    const QStringList& list =
        settingsOf(this).language == Language::FA ? persianOrder : englishOrder;
    QString numbers;
    QString names;
    for (int i = 1; i <= ROWS; ++i) {
        const QString entry = list.value(i);
        const int bar = entry.indexOf(QLatin1Char('|'));
        numbers += (bar < 0 ? QString() : entry.left(bar).trimmed()) + QLatin1Char('\n');
        names += (bar < 0 ? entry : entry.mid(bar + 1)).trimmed() + QLatin1Char('\n');
    }
    numbers.chop(1);
    names.chop(1);
    m_num->setText(QString());
    m_nme->setText(QString());
    m_num->setText(numbers);
    m_nme->setText(names);
}

void ChapterList::setJuzTags() {
    Services& services = servicesOf(this);
    const QString language =
        settingsOf(this).language == Language::EN ? Language::EN : Language::FA;
    // Made once for each language the list is shown in.
    if (language == m_juzLanguage)
        return;
    m_juzLanguage = language;
    for (QGraphicsItem* tag : m_juzTags->childItems())
        delete tag;
    const bool fa = language == Language::FA;
    TextFormat format;
    // The digits of home share one face per language.
    format.family = fa ? Fonts::TITR : Fonts::FRANKLIN;
    format.size = fa ? 17 : 14;
    format.color = QColor(0x0f, 0x3d, 0x3a);
    // In Persian the tag stands left of the number's top, ending where the number begins; in
    // English it is centred over the number.
    format.alignment = fa ? Qt::AlignAbsolute | Qt::AlignRight : Qt::AlignHCenter;
    format.direction = fa ? Qt::RightToLeft : Qt::LeftToRight;
    QTextDocument* numbers = m_num->document();
    for (int chapter = 1; chapter <= ROWS; ++chapter) {
        const QVector<int> starts = QuranDivisions::juzStartsIn(services.data(), chapter);
        if (starts.isEmpty())
            continue;
        QSizeF box(110, 24);
        if (fa) {
            // The number's own start, in the list: its line is centred in its column.
            const QTextBlock block = numbers->findBlockByNumber(chapter - 1);
            numbers->documentLayout()->blockBoundingRect(block);
            const QTextLine line = block.layout() ? block.layout()->lineAt(0) : QTextLine();
            const qreal start = line.isValid()
                                    ? m_num->textItem()
                                          ->mapToItem(m_list, block.layout()->position() +
                                                                  line.naturalTextRect().topLeft())
                                          .x()
                                    : m_num->x() + NUM_W / 2;
            box.setWidth(qMax<qreal>(30, start - 4 - TAG_GAP));
        }
        auto* tag = m_juzTags->add(new TextField(box), QStringLiteral("juz%1").arg(chapter),
                                   {fa ? 4.0 : 430.0, (chapter - 1) * qreal(itemHeight) + 2});
        tag->setMultiline(false);
        // Drawn from its laid-out glyphs, as the columns are: a fling brings tags into view
        // by the frame, and the document's own painting shapes the text again each time.
        tag->setPaintsRowsInView(true);
        TextFormat fitted = format;
        tag->setText(QuranDivisions::juzListLabel(starts, language), fitted);
        // A tag too long for its box is set smaller to stay in it.
        while (tag->document()->idealWidth() > box.width() && fitted.size > 10) {
            fitted.size -= 1;
            tag->setBaseFormat(fitted);
        }
        tag->prepareRows();
    }
}

void ChapterList::drawOnlyInBox() {
    // Qt's view stretches a frame's repaint to the window's corner when a moved item lies
    // wholly outside the clipping scroll area yet inside the window: its clipped update is an
    // empty rectangle, which the view's union of updates still reaches to (0, 0). So the rows'
    // small items (juz tags, the marker) draw nothing while outside the scroll area's box,
    // which the view then leaves out of its updates; hiding them instead would still send one
    // such update. The lines and the two columns span the whole list and always meet the box.
    const QGraphicsItem* box = m_list->parentItem();
    if (!box)
        return;
    // Exactly the box: an item drawn even a few units past it would send such an update.
    const QRectF seen = m_list->mapRectFromItem(box, box->boundingRect());
    const auto drawIfSeen = [this, &seen](QGraphicsItem* drawn, const QGraphicsItem* part) {
        const QRectF place =
            part->mapRectToItem(m_list, part->boundingRect() | part->childrenBoundingRect());
        drawn->setFlag(QGraphicsItem::ItemHasNoContents, !seen.intersects(place));
    };
    for (QGraphicsItem* item : m_juzTags->childItems()) {
        if (auto* tag = qobject_cast<TextField*>(item->toGraphicsObject()))
            drawIfSeen(tag->textItem(), tag);
    }
    drawIfSeen(m_bgSel, m_bgSel);
}

TextField* ChapterList::juzTag(int chapter) const {
    return m_juzTags->findChild<TextField>(QStringLiteral("juz%1").arg(chapter));
}

void ChapterList::setFnt() {
    if (settingsOf(this).language == Language::FA) {
        Fonts::setFont(settingsOf(this).language, m_num, Fonts::TITR, 44, 0, Colours::Siah_M,
                       Alignment::C, LINE_H, true, true);
        Fonts::setFont(settingsOf(this).language, m_nme, Fonts::TITR, 46, 8, Colours::Siah_M,
                       Alignment::R, LINE_H, true);
    } else {
        Fonts::setFont(settingsOf(this).language, m_num, Fonts::FRANKLIN, 36, -22, Colours::Siah_M,
                       Alignment::C, LINE_H, true);
        Fonts::setFont(settingsOf(this).language, m_nme, Fonts::FRANKLIN, 36, -22, Colours::Siah_M,
                       Alignment::L, LINE_H, true);
    }
}

void ChapterList::moveMarker(int itm, bool movY) {
    itm = qBound(1, itm, int(ROWS));
    m_selectedItem = itm;
    const qreal target = (itm - 1) * itemHeight + 5;
    if (movY)
        m_list->setY(30 - target);
    m_slide->stop();
    m_slide->setDuration(qRound(EntryAnimations::TIME / 2 * 1000));
    m_slide->setStartValue(m_bgSel->y());
    m_slide->setEndValue(target);
    m_slide->start();
    drawOnlyInBox();
}

void ChapterList::activate() {
    m_listening = true;
    m_list->setTouchable(true);
}

void ChapterList::deactivate() {
    m_listening = false;
    m_down = false;
    m_list->setTouchable(false);
}

void ChapterList::doDown(QPointF pos) {
    if (!m_listening)
        return;
    m_down = true;
    onDownY = qint32(pos.y());
    m_downListY = m_list->y();
}

void ChapterList::doUp(QPointF pos) {
    if (!m_down)
        return;
    m_down = false;
    // The scroll area moves the list with the finger, so the finger hardly moves in the list's
    // own coordinates during a drag; a press under which the list moved is a scroll, not a tap.
    if (std::abs(m_list->y() - m_downListY) >= TAP_SLOP)
        return;
    if (std::abs(onDownY - qint32(pos.y())) < TAP_SLOP)
        findChapter(pos.y());
}

QString ChapterList::rowName(int row) const {
    const QString entry =
        (settingsOf(this).language == Language::FA ? persianOrder : englishOrder).value(row);
    return entry.mid(entry.indexOf(QLatin1Char('|')) + 1).trimmed();
}

bool ChapterList::stepSelection(int delta) {
    if (!m_listening || !m_list->isVisible())
        return false;
    const int from = qMax(1, int(selectionOf(this).chapter));
    const int row = qBound(1, from + delta, int(ROWS));
    findChapter((row - 1) * itemHeight);
    return true;
}

int ChapterList::rowAt(qreal y) {
    return qBound(1, int(y) / itemHeight + 1, int(ROWS));
}

void ChapterList::findChapter(qreal y) {
    const int chapter = rowAt(y);
    if (uint32_t(chapter) == selectionOf(this).chapter)
        return;
    selectionOf(this).chapter = uint32_t(chapter);
    selectionOf(this).page = 1;
    setMarker(chapter);
}

void ChapterList::setMarker(int itm) {
    if (!m_bgSel->isVisible())
        m_bgSel->setVisible(true);
    moveMarker(itm);
    if (auto* home = qobject_cast<HomeScreen*>(Screen::of(this)))
        home->body()->selector()->update();
}

} // namespace Home
