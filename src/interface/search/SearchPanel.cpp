/*
 * Searches one of three texts as the query is typed and lists the matching verses to choose from.
 * Keys come in through takeKey(), which edits the query; a changed query or text leads to
 * refresh(), which searches and builds the rows anew. The rows, the selection and the press
 * actions share one row index, so refresh() renews them together. choose() closes the panel and
 * then reports the verse. The interface language sets the wording and the tab order, while the
 * searched text sets the font and direction of the query and the verses.
 */
#include "interface/search/SearchPanel.h"

#include "interface/shared/PanelArt.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Language.h"
#include "services/Quran.h"
#include "services/Search.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QPen>

namespace {
constexpr qreal LEFT = 50;
constexpr qreal WIDTH = 500;
constexpr qreal TABS_Y = 178;
constexpr qreal QUERY_Y = 240;
constexpr qreal COUNT_Y = 312;
constexpr qreal LIST_Y = 352;
constexpr qreal LIST_HEIGHT = 480;
constexpr qreal ROW_GAP = 6;
// Characters of the verse kept on either side of the match.
constexpr int CONTEXT = 70;
const QString MARK_COLOUR = QStringLiteral("#e9d08c");

QString family(const QString& language) {
    if (language == Language::AR)
        return QStringLiteral("Naskh");
    if (language == Language::FA)
        return QStringLiteral("B Zar");
    return QStringLiteral("Franklin Gothic Medium");
}

TextFormat format(const QString& language, qreal size, const QColor& colour, bool rtl,
                  Qt::Alignment alignment) {
    TextFormat f;
    f.family = family(language);
    f.size = size;
    f.color = colour;
    f.direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
    f.alignment = alignment;
    // The locale follows the direction, not the language, so Arabic text gets the Persian one too.
    f.locale = rtl ? QLocale(QLocale::Persian, QLocale::Iran)
                   : QLocale(QLocale::English, QLocale::UnitedStates);
    return f;
}

QString plainDigits(int n) {
    // The app writes Western digits in both interface languages.
    return QString::number(n);
}

// The verse around its match, the match marked; cut at spaces where the verse is long.
QString snippet(const Search::Hit& hit) {
    const QString& t = hit.text;
    // A match of 5 characters at 200 in a verse of 400 gives a window from 130 to 275; near the
    // verse's ends the window stops at the end itself.
    int from = qMax(0, hit.start - CONTEXT);
    int to = qMin(int(t.size()), hit.start + hit.length + CONTEXT);
    if (from > 0)
        from = qMax(0, int(t.indexOf(QLatin1Char(' '), from)));
    if (to < t.size()) {
        const int space = int(t.lastIndexOf(QLatin1Char(' '), to));
        // The cut moves back to a space only if that space lies after the match; otherwise it
        // stays where it was, so the match is never shortened.
        if (space > hit.start + hit.length)
            to = space;
    }
    // The pieces are cut first and escaped afterwards, since escaping lengthens the text and would
    // shift the offsets of the hit. The span added below stays markup, while a "<" in the verse
    // shows as a character.
    const QString before = t.mid(from, hit.start - from).toHtmlEscaped();
    const QString match = t.mid(hit.start, hit.length).toHtmlEscaped();
    const QString after =
        t.mid(hit.start + hit.length, to - hit.start - hit.length).toHtmlEscaped();
    return (from > 0 ? QStringLiteral("\u2026") : QString()) + before +
           QStringLiteral("<span style=\"background-color:%1\">").arg(MARK_COLOUR) + match +
           QStringLiteral("</span>") + after +
           (to < t.size() ? QStringLiteral("\u2026") : QString());
}
} // namespace

// An empty textLanguage setting means Arabic. build() comes last because it ends in a first
// refresh(), which already searches in m_language.
SearchPanel::SearchPanel(Node* stg, Services& services)
    : Panel(QStringLiteral("srch"), stg)
    , m_services(services)
    , m_language(services.settings().textLanguage.isEmpty() ? Language::AR
                                                            : services.settings().textLanguage) {
    // The texts' indexes are made on a worker while the panel comes in and the query is typed,
    // the shown text's first.
    m_services.search().prepareAhead(m_language);
    for (const QString& language : {Language::AR, Language::FA, Language::EN})
        m_services.search().prepareAhead(language);
    build();
}

// A language setting other than English counts as Persian, so the panel has wording for whatever
// value is stored.
bool SearchPanel::persian() const {
    return m_services.settings().language != Language::EN;
}

void SearchPanel::build() {
    const PanelArt::Frame frame =
        PanelArt::frame(this, QStringLiteral("جستجو"), QStringLiteral("Search"));
    frame.header->setState(persian() ? QStringLiteral("fa") : QStringLiteral("en"));

    // The three texts, in the interface's reading order.
    struct TabWords {
        QString language;
        QString fa;
        QString en;
    };
    const QVector<TabWords> tabs = {
        {Language::AR, QStringLiteral("عربی"), QStringLiteral("Arabic")},
        {Language::FA, QStringLiteral("فارسی"), QStringLiteral("Persian")},
        {Language::EN, QStringLiteral("انگلیسی"), QStringLiteral("English")}};
    const qreal tabWidth = WIDTH / 3;
    for (int i = 0; i < tabs.size(); ++i) {
        // A Persian interface reads from the right, so the slots are mirrored: Arabic, i = 0, goes
        // to slot 2 at x = 50 + 2 * 500 / 3, about 383.
        const int slot = persian() ? 2 - i : i;
        Tab tab;
        tab.language = tabs[i].language;
        tab.node =
            add(new Node(),
                QStringLiteral("btn") + tabs[i].language.at(0).toUpper() + tabs[i].language.mid(1),
                {LEFT + slot * tabWidth, TABS_Y});
        tab.node->setSize({tabWidth, 48});
        tab.node->setTouchable(true);
        tab.field = new TextField(QSizeF(tabWidth, 48), tab.node);
        tab.field->setMultiline(false);
        tab.field->setText(persian() ? tabs[i].fa : tabs[i].en,
                           format(persian() ? Language::FA : Language::EN, persian() ? 26 : 22,
                                  PanelArt::TEAL, persian(), Qt::AlignHCenter));
        // The language is copied into the action, because tab is local to this pass of the loop
        // and gone by the time of a press.
        addPress(
            new PressAction(tab.node, [this, language = tab.language] { setLanguage(language); }));
        m_tabs.append(tab);
    }

    auto* box = new QGraphicsRectItem(QRectF(LEFT, QUERY_Y, WIDTH, 60), this);
    box->setPen(QPen(PanelArt::TEAL, 2));
    box->setBrush(QColor(0xfb, 0xf6, 0xea));
    // Added after the box, so that it is stacked above it, and inset by 12 at the sides and 2 at
    // top and bottom to keep the text off the border.
    m_queryField = add(new TextField(QSizeF(WIDTH - 24, 56)), QStringLiteral("txtQry"),
                       {LEFT + 12, QUERY_Y + 2});
    m_queryField->setMultiline(false);
    m_count = add(new TextField(QSizeF(WIDTH, 36)), QStringLiteral("txtCnt"), {LEFT, COUNT_Y});
    m_count->setMultiline(false);

    m_scroller =
        add(new ScrollArea(QSizeF(WIDTH, LIST_HEIGHT)), QStringLiteral("scroller"), {LEFT, LIST_Y});
    m_list = new Node(QStringLiteral("lst"));
    m_list->setSize({WIDTH, 10});
    m_scroller->setContent(m_list);
    addScroller(m_scroller);

    addOkKey();
    // These two need the tabs, both fields, the list and the scroller to exist, so they close the
    // build.
    showTabs();
    refresh();
}

// The query is kept, so the same words are looked up in the other text. Asking for the current
// language again changes nothing, and the list keeps its scroll position.
void SearchPanel::setLanguage(const QString& language) {
    if (language == m_language)
        return;
    m_language = language;
    showTabs();
    refresh();
}

void SearchPanel::setQuery(const QString& query) {
    m_query = query;
    refresh();
}

void SearchPanel::showTabs() {
    for (const Tab& tab : std::as_const(m_tabs)) {
        // Reading the format back and changing its colour alone keeps the font, size and direction
        // given in build().
        TextFormat f = tab.field->baseFormat();
        const bool on = tab.language == m_language;
        f.color = on ? PanelArt::TITLE : PanelArt::TEAL;
        tab.field->setBaseFormat(f);
        tab.field->setOpacity(on ? 1.0 : 0.6);
    }
}

// Null for a row outside the present list. The pointer holds only until the next refresh(), which
// gives the old rows up for deletion.
TextField* SearchPanel::rowField(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).field : nullptr;
}

void SearchPanel::refresh() {
    const bool rtl = m_language != Language::EN;
    // The query as typed, with a caret, in the direction of its text.
    m_queryField->setText(m_query + QStringLiteral("\u258f"),
                          format(m_language, m_language == Language::AR ? 30 : 26, PanelArt::INK,
                                 rtl, rtl ? Qt::AlignRight : Qt::AlignLeft));
    for (const Row& row : std::as_const(m_rows))
        row.node->deleteLater();
    // deleteLater() waits for the event loop, so the old nodes are detached from the list now;
    // otherwise they would stand among the new rows until then.
    for (const Row& row : std::as_const(m_rows))
        row.node->setParentItem(nullptr);
    m_rows.clear();

    const Search::Results results = m_services.search().find(m_language, m_query, SHOWN);
    // Measured on the normalised query, not on the characters typed. Below the shortest length the
    // count line stays empty instead of reporting 0 verses.
    const bool typed = Search::normalise(m_query).size() >= Search::SHORTEST_QUERY;
    QString count;
    if (typed) {
        count = persian() ? QStringLiteral("%1 آیه").arg(plainDigits(results.count))
                          : QStringLiteral("%1 verse%2")
                                .arg(results.count)
                                .arg(results.count == 1 ? QString() : QStringLiteral("s"));
        // With 112 matches and 30 hits returned, the line reads "112 verses, the first 30 shown".
        if (results.count > results.hits.size())
            count += persian()
                         ? QStringLiteral("، %1 نخست").arg(plainDigits(int(results.hits.size())))
                         : QStringLiteral(", the first %1 shown").arg(results.hits.size());
    }
    m_count->setText(count, format(persian() ? Language::FA : Language::EN, persian() ? 24 : 20,
                                   PanelArt::TITLE, persian(), Qt::AlignHCenter));

    qreal y = 0;
    for (int i = 0; i < results.hits.size(); ++i) {
        const Search::Hit& hit = results.hits.at(i);
        Row row;
        row.chapter = hit.chapter;
        row.verse = hit.verse;
        row.node = m_list->add(new Node(), QStringLiteral("res%1").arg(i + 1), {0, y});
        row.node->setTouchable(true);
        row.field = new TextField(QSizeF(WIDTH - 2 * PanelArt::ROW_INSET, 40), row.node);
        row.field->setPos(PanelArt::ROW_INSET, 0);
        row.field->setSizeToText(true);
        const QString name = Quran::chapterName(m_services.data(), hit.chapter,
                                                persian() ? Language::FA : Language::EN);
        const QString where = persian()
                                  ? QStringLiteral("%1، آیهٔ %2").arg(name, plainDigits(hit.verse))
                                  : QStringLiteral("%1, verse %2").arg(name).arg(hit.verse);
        row.field->setBaseFormat(format(m_language, m_language == Language::AR ? 26 : 21,
                                        PanelArt::INK, rtl, rtl ? Qt::AlignRight : Qt::AlignLeft));
        // The heading takes its direction from the interface and the verse below it from the
        // searched text. snippet() has escaped its parts already, so its result goes in as it is.
        // Filling all three places in one arg() call keeps a "%1" inside a verse from being taken
        // for a place to fill.
        row.field->setHtml(QStringLiteral("<div dir=\"%1\" style=\"color:#660000\">%2</div>"
                                          "<div>%3</div>")
                               .arg(persian() ? QStringLiteral("rtl") : QStringLiteral("ltr"),
                                    where.toHtmlEscaped(), snippet(hit)));
        // Read after the text is set, since the wrapped verse decides the height. A row 60 high
        // has its line at 63, halfway into the gap, and the next row starts 66 further down.
        const qreal height = row.field->textHeight();
        row.node->setSize({WIDTH, height});
        auto* line = new QGraphicsRectItem(
            QRectF(PanelArt::ROW_INSET, height + ROW_GAP / 2, WIDTH - 2 * PanelArt::ROW_INSET, 1),
            row.node);
        line->setPen(Qt::NoPen);
        line->setBrush(PanelArt::GOLD);
        // One row is appended in each pass, so i is also the place of this row in m_rows, as
        // choose() expects.
        addPress(new PressAction(row.node, [this, i] { choose(i); }));
        y += height + ROW_GAP;
        m_rows.append(row);
    }
    m_list->setSize({WIDTH, qMax<qreal>(10, y)});
    QVector<Node*> nodes;
    for (const Row& row : std::as_const(m_rows))
        nodes.append(row.node);
    // The selection must be given the new nodes at each refresh, as the ones it had are about to
    // be deleted.
    m_selection.setRows(m_scroller, nodes);
    m_scroller->scrollTo(0);
    // Sent after each refresh, also with no results, and with the number of all matches, not of
    // the rows listed.
    emit resultsShown(results.count);
}

void SearchPanel::choose(int row) {
    if (!isLive() || row < 0 || row >= m_rows.size())
        return;
    // Row and language are copied before leave(), so what is reported does not depend on the state
    // of a closing panel.
    const Row chosenRow = m_rows.at(row);
    const QString language = m_language;
    leave();
    emit chosen(language, chosenRow.chapter, chosenRow.verse);
}

bool SearchPanel::takeKey(const QKeyEvent* event) {
    // While the panel is not live it swallows the keys without acting on them; only Escape is
    // reported as not taken.
    if (!isLive())
        return event->key() != Qt::Key_Escape;
    switch (event->key()) {
    case Qt::Key_Escape:
        leave();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A selected row below 0 counts as the first, so Enter straight after typing takes the top
        // result; with an empty list choose() returns at once.
        choose(qMax(0, m_selection.row()));
        return true;
    case Qt::Key_Backspace:
        if (!m_query.isEmpty()) {
            // A character stored as a surrogate pair takes two UTF-16 units, and removing one
            // would leave half a character in the query.
            m_query.chop(m_query.size() >= 2 && m_query.back().isLowSurrogate() ? 2 : 1);
            refresh();
        }
        return true;
    default:
        // The selection sees the key before the typing code below, so a key that moves it adds
        // nothing to the query.
        if (m_selection.step(event))
            return true;
        break;
    }
    // Shift is not in the list, so capitals still reach the query.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    // Keys that give no text, or a control character such as Tab, are left for others to handle.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    m_query += text;
    refresh();
    return true;
}

Node* SearchPanel::rowNode(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).node : nullptr;
}
