/*
 * Turns the stored marks into a scrolling list and reports the one that is picked. The constructor
 * builds the rows once, in the language and from the marks of that moment; later changes to either
 * do not reach an existing panel. Presses and the Enter key both end in choose(), which leaves the
 * panel before it emits chosen(). The row numbers of m_rows, of the press actions and of
 * m_selection must stay the same, since each is used as an index into m_rows.
 */
#include "interface/bookmarks/BookmarksPanel.h"

#include "interface/shared/PanelArt.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Bookmarks.h"
#include "services/Language.h"
#include "services/Quran.h"
#include "services/QuranDivisions.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QPen>

namespace {
constexpr qreal LEFT = 50;
constexpr qreal WIDTH = 500;
constexpr qreal LIST_Y = 180;
// At 92 a row, the visible height of 650 holds seven full rows; more marks than that need
// scrolling.
constexpr qreal LIST_HEIGHT = 650;
constexpr qreal ROW_HEIGHT = 92;

QString plainDigits(int n) {
    // The app writes Western digits in both interface languages.
    return QString::number(n);
}
} // namespace

BookmarksPanel::BookmarksPanel(Node* stg, Services& services)
    : Panel(QStringLiteral("bkms"), stg)
    , m_services(services) {
    build();
}

void BookmarksPanel::build() {
    // Any language but English is treated as Persian, and the fonts, the direction and the texts
    // below follow this one flag.
    const bool fa = m_services.settings().language != Language::EN;
    const QString language = fa ? Language::FA : Language::EN;
    const PanelArt::Frame frame =
        PanelArt::frame(this, QStringLiteral("نشانه‌ها"), QStringLiteral("Bookmarks"));
    frame.header->setState(language);

    TextFormat f;
    f.family = fa ? QStringLiteral("B Zar") : QStringLiteral("Franklin Gothic Medium");
    f.size = fa ? 27 : 23;
    f.color = PanelArt::INK;
    f.direction = fa ? Qt::RightToLeft : Qt::LeftToRight;
    f.alignment = fa ? Qt::AlignRight : Qt::AlignLeft;

    m_scroller =
        add(new ScrollArea(QSizeF(WIDTH, LIST_HEIGHT)), QStringLiteral("scroller"), {LEFT, LIST_Y});
    m_list = new Node(QStringLiteral("lst"));
    // The height is provisional; the real one is set after the loop, when the number of rows is
    // known.
    m_list->setSize({WIDTH, 10});
    m_scroller->setContent(m_list);
    addScroller(m_scroller);

    const DataSet& data = m_services.data();
    const QVector<Bookmarks::Mark>& marks = m_services.bookmarks().marks();
    for (int i = 0; i < marks.size(); ++i) {
        const Bookmarks::Mark& m = marks.at(i);
        Row row;
        // Chapter and verse are copied into the row, so choose() does not depend on the bookmark
        // list staying as it is now.
        row.chapter = m.chapter;
        row.verse = m.firstVerse;
        // Names count from 1 while positions count from 0: the third row is "bkm3" and starts at 2
        // * 92 = 184.
        row.node = m_list->add(new Node(), QStringLiteral("bkm%1").arg(i + 1), {0, i * ROW_HEIGHT});
        row.node->setSize({WIDTH, ROW_HEIGHT});
        row.node->setTouchable(true);
        row.field =
            new TextField(QSizeF(WIDTH - 2 * PanelArt::ROW_INSET, ROW_HEIGHT - 8), row.node);
        row.field->setPos(PanelArt::ROW_INSET, 0);
        const QString name = Quran::chapterName(data, m.chapter, language);
        // The juz is that of the first verse, also when the range runs on into the next juz.
        const int juz = QuranDivisions::juz(data, m.chapter, m.firstVerse);
        const QString text =
            fa ? QStringLiteral("%1 (%2 تا %3)\n%4")
                     .arg(name, plainDigits(m.firstVerse), plainDigits(m.lastVerse),
                          QuranDivisions::juzLabel(juz, language))
               : QStringLiteral("%1 (%2 to %3)\n%4")
                     .arg(name)
                     .arg(m.firstVerse)
                     .arg(m.lastVerse)
                     .arg(QuranDivisions::juzLabel(juz, language));
        row.field->setText(text, f);
        auto* line = new QGraphicsRectItem(
            QRectF(PanelArt::ROW_INSET, ROW_HEIGHT - 4, WIDTH - 2 * PanelArt::ROW_INSET, 1),
            row.node);
        // A QGraphicsRectItem has an outline one unit wide by default, which would thicken this
        // thin line.
        line->setPen(Qt::NoPen);
        line->setBrush(PanelArt::GOLD);
        // The index is captured by value and stays right because m_rows is filled in this loop
        // alone and is not reordered afterwards.
        addPress(new PressAction(row.node, [this, i] { choose(i); }));
        m_rows.append(row);
    }
    // No marks give the minimum height of 10; three marks give 3 * 92 = 276.
    m_list->setSize({WIDTH, qMax<qreal>(10, marks.size() * ROW_HEIGHT)});
    QVector<Node*> nodes;
    for (const Row& row : std::as_const(m_rows))
        nodes.append(row.node);
    m_selection.setRows(m_scroller, nodes);
    // The field is made even when there are marks, with an empty text, so emptyField() has an
    // object to return in both cases.
    m_empty = add(new TextField(QSizeF(WIDTH, 60)), QStringLiteral("txtEmp"), {LEFT, LIST_Y + 20});
    m_empty->setMultiline(false);
    TextFormat centred = f;
    centred.alignment = Qt::AlignHCenter;
    centred.color = PanelArt::TEAL;
    m_empty->setText(marks.isEmpty() ? (fa ? QStringLiteral("هنوز نشانه‌ای نیست")
                                           : QStringLiteral("No bookmarks yet"))
                                     : QString(),
                     centred);

    addOkKey();
}

// Rows count from 0 here, and an index out of range, such as -1 for no row, gives nullptr.
TextField* BookmarksPanel::rowField(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).field : nullptr;
}

Node* BookmarksPanel::rowNode(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).node : nullptr;
}

void BookmarksPanel::choose(int row) {
    if (!isLive() || row < 0 || row >= m_rows.size())
        return;
    // The row is copied first, so the signal's values no longer depend on m_rows once leave() has
    // run. Nothing of the panel is read after the emit.
    const Row chosenRow = m_rows.at(row);
    leave();
    emit chosen(chosenRow.chapter, chosenRow.verse);
}

bool BookmarksPanel::takeKey(const QKeyEvent* event) {
    // While the panel is not live it claims each key except Escape, for which it returns false.
    if (!isLive())
        return event->key() != Qt::Key_Escape;
    switch (event->key()) {
    case Qt::Key_Escape:
        leave();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no row selected there is nothing to choose, so Enter is left unclaimed.
        if (m_selection.row() < 0)
            return false; // OK, as on every panel
        choose(m_selection.row());
        return true;
    default:
        return m_selection.step(event);
    }
}
