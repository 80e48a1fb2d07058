/*
 * Builds a panel of four setting rows and steps their values directly in the shared Settings, with
 * no separate step to apply them. build() makes the rows, the mask with the pressed looks and the
 * key actions; opening() then picks the language and fills in the value texts. An arrow runs
 * step(), which gets the next value from stepped(), stores it through the pointer from setting()
 * and shows it with updateTitle(). The values copied in the constructor serve close(), which
 * compares them with the current ones to report whether something changed.
 */
#include "interface/settings/SettingsPanel.h"

#include "interface/downloads/DownloadsPanel.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shared/PanelArt.h"
#include "interface/shared/PartServices.h"
#include "platform/Accessible.h"
#include "platform/Announcement.h"
#include "platform/PressAction.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/DataSet.h"
#include "services/Fonts.h"
#include "services/Settings.h"

#include <QGraphicsScene>
#include <QTextDocument>

namespace {
// The rows start at y = 176, 340, 504 and 668. Within the 164 of a row the plate covers 54 to 142
// and the bar 148 to 162, so a taller plate would run into its bar.
constexpr qreal ROW_TOP = 176;
constexpr qreal ROW_STEP = 164;
constexpr qreal PLATE_X = 50;
constexpr qreal PLATE_DY = 54;
constexpr QSizeF PLATE{500, 88};
constexpr QSizeF ARROW_KEY{88, 88};
// The value's line between the arrow wells.
constexpr qreal VALUE_PAD = 10;
// This comes to 500 - 2 * 88 - 2 * 10 = 304 wide, the room a value has before fit() shrinks it.
constexpr QSizeF VALUE_BOX{PLATE.width() - 2 * ARROW_KEY.width() - 2 * VALUE_PAD, PLATE.height()};
constexpr unsigned VALUE_SIZE = 41;
const QString VALUE_COLOUR = QStringLiteral("#0f3d3a");
const QString VALUE_FIELD = QStringLiteral("txt");
constexpr QSizeF DOWNLOADS_KEY{64, 64};
constexpr QPointF DOWNLOADS_POS{440, 888};

// Rows count from 0 in the code and from 1 in the state names: row 2 with right set gives "s3_R".
// build() uses this both to add the states and to bind the keys, so the two cannot differ.
QString maskState(int row, bool right) {
    return QStringLiteral("s%1_%2").arg(row + 1).arg(right ? QLatin1Char('R') : QLatin1Char('L'));
}

// One step through a list that wraps at both ends.
QString cycle(const QStringList& values, const QString& value, bool forward) {
    const int i = int(values.indexOf(value));
    // An unknown value stays as it is. Leaving here also keeps an empty list away from the
    // remainder by zero below.
    if (i < 0)
        return value;
    const int n = int(values.size());
    // Going back adds n - 1 instead of subtracting 1, which keeps the index from turning negative.
    // In s, m, l a step back from s gives (0 + 2) % 3 = 2, which is l, and a step forward from l
    // gives 3 % 3 = 0, which is s.
    return values.at((i + (forward ? 1 : n - 1)) % n);
}
} // namespace

// The data is held by reference and must outlive the panel. The three start values are copies, so
// later steps in the settings do not alter them; the audio mode has none because close() does not
// count it as a change.
SettingsPanel::SettingsPanel(Node* stg, const DataSet& data)
    : Panel(QStringLiteral("appStn"), stg)
    , m_data(data)
    , m_startTextSize(settingsOf(stg).textSize)
    , m_startPersianReader(settingsOf(stg).persianReader)
    , m_startReciter(settingsOf(stg).reciter) {
    build();
}

void SettingsPanel::build() {
    const PanelArt::Frame frame =
        PanelArt::frame(this, QStringLiteral("تنظیمات"), QStringLiteral("Settings"));
    m_parts.bands = frame.bands;
    m_header = frame.header;
    // Plates and bars are children of the panel itself, apart from the titles, values and arrows
    // in m_content. The entry can so slide the plates in and fade the content over them
    // afterwards.
    for (int i = 0; i < 4; ++i) {
        const qreal top = ROW_TOP + i * ROW_STEP;
        m_parts.rows[i] =
            PanelArt::art(this, QStringLiteral("stn_plate.svg"), PLATE,
                          QStringLiteral("st%1").arg(i + 1), {PLATE_X, top + PLATE_DY});
        m_parts.bars[i] = PanelArt::art(this, QStringLiteral("stn_bar.svg"), {300, 14},
                                        QStringLiteral("bar%1").arg(i + 1), {150, top + 148});
    }
    m_content = add(new Node(), QStringLiteral("content"));
    m_content->setSize({600, 1000});
    m_parts.content = m_content;
    buildRow(0, SIZ, QStringLiteral("سایز متن"), QStringLiteral("Font Size"));
    buildRow(1, FAR, QStringLiteral("روخوانی فارسی"), QStringLiteral("Farsi Audio"));
    buildRow(2, QRY, QStringLiteral("قرائت عربی"), QStringLiteral("Arabic Audio"));
    buildRow(3, AUD, QStringLiteral("پخش صوت"), QStringLiteral("Audio Playback"));
    Node* ok = PanelArt::okKey(this);
    m_parts.ok = ok;
    // A small key beside OK opens the downloads over this panel.
    Node* downloads = add(new Node(), QStringLiteral("btnDwn"), DOWNLOADS_POS);
    downloads->setSize(DOWNLOADS_KEY);
    PanelArt::art(downloads, QStringLiteral("abt_btn.svg"), DOWNLOADS_KEY);
    PanelArt::art(downloads, QStringLiteral("dwn_ic.svg"), {36, 36}, QString(), {14, 14});

    // Over every key, so it comes last.
    m_mask = add(new Node(), QStringLiteral("btnMsk"));
    m_mask->setSize({600, 1000});
    m_mask->addState(QStringLiteral("none"));
    for (int i = 0; i < 4; ++i) {
        for (bool right : {false, true}) {
            // The 8 centres the 72 wide pressed art in the 88 wide key, matching the arrow art
            // placed by buildRow(). For row 1, right, this gives x = 50 + 412 + 8 = 470 and y =
            // 176 + 164 + 54 + 8 = 402.
            const qreal x = PLATE_X + (right ? PLATE.width() - ARROW_KEY.width() : 0) + 8;
            const qreal y = ROW_TOP + i * ROW_STEP + PLATE_DY + 8;
            m_mask->addState(maskState(i, right),
                             PanelArt::art(m_mask, QStringLiteral("stn_arw_prs.svg"), {72, 72},
                                           QString(), {x, y}));
        }
    }
    m_mask->addState(QStringLiteral("btnOk"),
                     PanelArt::art(m_mask, QStringLiteral("stn_ok_prs.svg"), PanelArt::OK_SIZE,
                                   QString(), PanelArt::OK_POS));
    // The mask covers the whole panel above the keys, so it must not take the presses meant for
    // them.
    m_mask->setTouchBlind(true);

    key(ok, QStringLiteral("btnOk"), [this] { close(); });
    // This key has no state in the mask. It is bound without key() and shows its press by
    // shrinking instead.
    auto* downloadsPress = new PressAction(downloads, [this] { openDownloads(); });
    downloadsPress->setShrinkLook(true, 0.9);
    addPress(downloadsPress);
    for (int i = 0; i < 4; ++i) {
        for (bool right : {false, true}) {
            // The arrows exist only after buildRow(), so the binding comes last. The row's key and
            // the side are captured by value because the loop variables are gone when a press
            // comes.
            key(m_rows[i].arrows[right ? 1 : 0], maskState(i, right),
                [this, name = m_rows[i].key, right] { step(name, right); });
        }
    }
}

void SettingsPanel::buildRow(int index, const QString& key, const QString& titleFa,
                             const QString& titleEn) {
    // The index sets the place of the row and its slot in m_rows, while the key names it in
    // setting(), stepped() and the word paths.
    Row& row = m_rows[index];
    row.key = key;
    Node* rowNode = m_content->add(new Node(), key, {0, ROW_TOP + index * ROW_STEP});
    row.node = rowNode;
    rowNode->setSize({600, ROW_STEP});
    row.title = PanelArt::langLabel(rowNode, QStringLiteral("ttl"), QRectF(80, 6, 440, 44), titleFa,
                                    titleEn, PanelArt::TITLE, 32, 28);

    // The look of the value comes with the state: each state has its own field.
    Node* value = rowNode->add(new Node(), QStringLiteral("txtSet"),
                               {PLATE_X + ARROW_KEY.width() + VALUE_PAD, PLATE_DY});
    value->setSize(VALUE_BOX);
    row.value = value;
    // Both fields are made here, but updateTitle() writes to the one whose state is showing.
    for (bool rtl : {true, false}) {
        auto* field = new TextField(VALUE_BOX);
        field->setObjectName(VALUE_FIELD);
        field->setMultiline(false);
        Fonts::setFont(settingsOf(stage()).language, field, rtl ? Fonts::TITR : Fonts::FRANKLIN,
                       VALUE_SIZE, 0, VALUE_COLOUR, Alignment::C, 0, false, rtl, !rtl);
        value->addState(rtl ? QStringLiteral("fa") : QStringLiteral("en"), field);
    }

    for (bool right : {false, true}) {
        // The right arrow starts at 50 + 500 - 88 = 462, which is 10 past the end of the value box
        // at 148 + 304 = 452.
        const qreal x = PLATE_X + (right ? PLATE.width() - ARROW_KEY.width() : 0);
        Node* arrow = rowNode->add(
            new Node(), right ? QStringLiteral("btnR") : QStringLiteral("btnL"), {x, PLATE_DY});
        arrow->setSize(ARROW_KEY);
        row.arrows[right ? 1 : 0] = arrow;
        PanelArt::art(arrow,
                      right ? QStringLiteral("stn_arw_r.svg") : QStringLiteral("stn_arw_l.svg"),
                      {72, 72}, QString(), {8, 8});
    }
}

// The state name must be one that build() added to the mask, and m_mask must already exist when
// this is called.
void SettingsPanel::key(Node* button, const QString& state, std::function<void()> action) {
    auto* press = new PressAction(button, std::move(action));
    press->setMaskState(state);
    press->setMask(m_mask);
    addPress(press);
}

void SettingsPanel::opening() {
    // The language goes first: updateTitle() fills the field of the state showing at that moment,
    // so the other order could write the text into the hidden field.
    setLang();
    updateTitle();
}

Timeline* SettingsPanel::entry() {
    const EntryDurations* durations = EntryDurations::of(this);
    // Without shared durations the entry runs at its first length. After entryEnded() has stored 0
    // there, the steps get a length of 0.
    return EntryAnimations::settings(this, m_parts,
                                     durations ? durations->settings : EntryDurations::FIRST);
}

void SettingsPanel::setLang() {
    // Whatever is not "en" counts as Persian, so the state is one of the two that the value nodes
    // have.
    const QString language = settingsOf(stage()).language == QLatin1String("en")
                                 ? QStringLiteral("en")
                                 : QStringLiteral("fa");
    for (const Row& row : m_rows) {
        row.title->setState(language);
        row.value->setState(language);
    }
    m_header->setState(language);
}

void SettingsPanel::updateTitle(const QString& row) {
    if (row.isEmpty()) {
        // The four names are not empty, so the call goes just one level deep.
        for (const QString& r : {SIZ, FAR, QRY, AUD})
            updateTitle(r);
        return;
    }
    const QString* value = setting(row);
    // An unknown row ends here, before row() below, which would abort the program for it.
    if (!value)
        return;
    Node* set = this->row(row)->value;
    QGraphicsItem* layer = set->stateLayer(set->state());
    auto* field = layer ? qobject_cast<TextField*>(layer->toGraphicsObject()) : nullptr;
    if (!field)
        return;
    // Row stnSiz with value m in Persian reads "stn/stnSiz/stn_m/fa".
    field->setText(
        m_data.words.text(QStringLiteral("stn/%1/stn_%2/%3").arg(row, *value, set->state())));
    // Fitting follows the text, since it measures what the field now holds.
    fit(field, set->size());
}

void SettingsPanel::fit(TextField* field, QSizeF box) {
    // A long name keeps its size 41 format and is shrunk as a whole to fit between the arrows.
    field->setScale(1);
    // An earlier, longer value may have left the field widened, so the plain box is put back
    // before measuring.
    field->setBox(box);
    const qreal natural = field->document()->idealWidth();
    const qreal scale = natural > box.width() ? box.width() / natural : 1.0;
    // The box grows by as much as the scale shrinks it. With 304 available and a natural width of
    // 380 the scale is 0.8, the box becomes 380 wide and is drawn 304 wide on one line. Shorter
    // text keeps scale 1 and is not enlarged.
    field->setBox({box.width() / scale, box.height()});
    field->setScale(scale);
    // Centring uses the drawn height: text 50 high at scale 0.8 takes 40 of the 88, so it starts
    // at 24.
    field->setPos(0, (box.height() - field->textHeight() * scale) / 2);
}

// Gives a pointer into the live settings, so writing through it changes the setting itself. Null
// means the row is unknown.
QString* SettingsPanel::setting(const QString& row) {
    if (row == SIZ)
        return &settingsOf(stage()).textSize;
    if (row == FAR)
        return &settingsOf(stage()).persianReader;
    if (row == QRY)
        return &settingsOf(stage()).reciter;
    if (row == AUD)
        return &settingsOf(stage()).audioMode;
    return nullptr;
}

bool SettingsPanel::ready(const XmlDoc& words, int n) {
    return words.text(QStringLiteral("stn/stnFar/stn_%1/ready").arg(n)) == QLatin1String("yes");
}

QString SettingsPanel::stepped(const XmlDoc& words, const QString& row, const QString& value,
                               bool right) {
    if (row == SIZ)
        return cycle({QStringLiteral("s"), QStringLiteral("m"), QStringLiteral("l")}, value, right);
    if (row == QRY)
        return cycle({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, value, right);
    if (row == AUD)
        return cycle({QStringLiteral("con"), QStringLiteral("pge")}, value, right);
    if (row != FAR)
        return value;
    static const QStringList readers{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4"), QStringLiteral("5")};
    // Past this test toInt() yields 1 to 5, which the steps below depend on.
    if (!readers.contains(value))
        return value;
    const int n = value.toInt();
    // Readers 1 and 2 are always offered; 3 to 5 only while words.xml calls them ready.
    if (right) {
        if (n == 1)
            return QStringLiteral("2");
        if (n == 5)
            return QStringLiteral("1");
        // One reader ahead is tested, and if that one is not ready the step goes round to 1.
        return ready(words, n + 1) ? QString::number(n + 1) : QStringLiteral("1");
    }
    // Down to the nearest reader on offer; from 1 round to the highest one.
    for (int k = n == 1 ? 5 : n - 1; k > 2; --k) {
        if (ready(words, k))
            return QString::number(k);
    }
    return n == 2 ? QStringLiteral("1") : QStringLiteral("2");
}

void SettingsPanel::step(const QString& row, bool right) {
    if (QString* value = setting(row))
        *value = stepped(m_data.words, row, *value, right);
    // The text is renewed before the announcement below, so that the description can carry the new
    // value.
    updateTitle(row);
    // The focus stays on the arrow: the row's new value is told as its news (a screen reader
    // reads no new name of a control that does not hold the focus).
    Announcement::say(Accessible::describe(this->row(row)->node).name);
}

SettingsPanel::Row* SettingsPanel::row(const QString& key) {
    for (Row& r : m_rows) {
        if (r.key == key)
            return &r;
    }
    // qFatal() does not return, so callers may use the result without a test. The pointer leads
    // into the fixed array m_rows and holds as long as the panel does.
    qFatal("AppStn: no row %s", qPrintable(key));
}

void SettingsPanel::entryEnded() {
    // Storing 0 makes the next entry() that reads these durations take no time.
    if (EntryDurations* durations = EntryDurations::of(this))
        durations->settings = 0;
}

void SettingsPanel::openDownloads() {
    (new DownloadsPanel(stage()))->open();
}

void SettingsPanel::close() {
    const Settings& settings = settingsOf(stage());
    // The values are compared, not the presses counted: a size stepped from m to l and back to m
    // reports no change.
    const bool changed = settings.persianReader != m_startPersianReader ||
                         settings.textSize != m_startTextSize || settings.reciter != m_startReciter;
    leave();
    // The signal goes out after leave(), so listeners find the panel already gone from the screen.
    // The object itself must still be alive at this point.
    emit closed(changed);
}
