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
    m_list->setSize({WIDTH, 10});
    m_scroller->setContent(m_list);

    const DataSet& data = m_services.data();
    const QVector<Bookmarks::Mark>& marks = m_services.bookmarks().marks();
    for (int i = 0; i < marks.size(); ++i) {
        const Bookmarks::Mark& m = marks.at(i);
        Row row;
        row.chapter = m.chapter;
        row.verse = m.firstVerse;
        row.node = m_list->add(new Node(), QStringLiteral("bkm%1").arg(i + 1), {0, i * ROW_HEIGHT});
        row.node->setSize({WIDTH, ROW_HEIGHT});
        row.node->setTouchable(true);
        row.field = new TextField(QSizeF(WIDTH, ROW_HEIGHT - 8), row.node);
        const QString name = Quran::chapterName(data, m.chapter, language);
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
        auto* line = new QGraphicsRectItem(QRectF(20, ROW_HEIGHT - 4, WIDTH - 40, 1), row.node);
        line->setPen(Qt::NoPen);
        line->setBrush(PanelArt::GOLD);
        row.press = new PressAction(row.node, [this, i] { choose(i); });
        m_rows.append(row);
    }
    m_list->setSize({WIDTH, qMax<qreal>(10, marks.size() * ROW_HEIGHT)});
    m_empty = add(new TextField(QSizeF(WIDTH, 60)), QStringLiteral("txtEmp"), {LEFT, LIST_Y + 20});
    m_empty->setMultiline(false);
    TextFormat centred = f;
    centred.alignment = Qt::AlignHCenter;
    centred.color = PanelArt::TEAL;
    m_empty->setText(marks.isEmpty() ? (fa ? QStringLiteral("هنوز نشانه‌ای نیست")
                                           : QStringLiteral("No bookmarks yet"))
                                     : QString(),
                     centred);

    Node* ok = PanelArt::okKey(this);
    m_mask = add(new Node(), QStringLiteral("btnMsk"));
    m_mask->setSize({600, 1000});
    m_mask->addState(QStringLiteral("none"));
    m_mask->addState(QStringLiteral("btnOk"),
                     PanelArt::art(m_mask, QStringLiteral("stn_ok_prs.svg"), PanelArt::OK_SIZE,
                                   QString(), PanelArt::OK_POS));
    m_mask->setTouchBlind(true);
    auto* press = new PressAction(ok, [this] { close(); });
    press->setMaskState(QStringLiteral("btnOk"));
    press->setMask(m_mask);
    m_keys.append(press);
}

TextField* BookmarksPanel::rowField(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).field : nullptr;
}

Node* BookmarksPanel::rowNode(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).node : nullptr;
}

void BookmarksPanel::open() {
    if (!stage() || isOpen())
        return;
    place();
    playEntry(nullptr);
}

void BookmarksPanel::entryEnded() {
    m_live = true;
    for (PressAction* press : std::as_const(m_keys))
        press->activate();
    for (const Row& row : std::as_const(m_rows))
        row.press->activate();
    m_scroller->scrollOn();
    emit entered();
}

void BookmarksPanel::close() {
    m_live = false;
    for (PressAction* press : std::as_const(m_keys))
        press->deactivate();
    for (const Row& row : std::as_const(m_rows))
        row.press->deactivate();
    leave();
}

void BookmarksPanel::select(int row) {
    if (m_rows.isEmpty())
        return;
    m_selected = qBound(0, row, int(m_rows.size()) - 1);
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i].node->setOpacity(i == m_selected ? 1.0 : 0.55);
    const qreal top = m_selected * ROW_HEIGHT;
    if (top < m_scroller->scrollOffset())
        m_scroller->scrollTo(top);
    else if (top + ROW_HEIGHT > m_scroller->scrollOffset() + LIST_HEIGHT)
        m_scroller->scrollTo(top + ROW_HEIGHT - LIST_HEIGHT);
}

void BookmarksPanel::choose(int row) {
    if (!m_live || row < 0 || row >= m_rows.size())
        return;
    const Row chosenRow = m_rows.at(row);
    close();
    emit chosen(chosenRow.chapter, chosenRow.verse);
}

bool BookmarksPanel::takeKey(const QKeyEvent* event) {
    if (!m_live)
        return event->key() != Qt::Key_Escape;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selected < 0)
            return false; // OK, as on every panel
        choose(m_selected);
        return true;
    case Qt::Key_Down:
        select(m_selected + 1);
        return true;
    case Qt::Key_Up:
        select(m_selected <= 0 ? 0 : m_selected - 1);
        return true;
    default:
        return false;
    }
}
