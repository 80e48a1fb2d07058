/*
 * Builds the numeric keypad from artwork, a title, a result field and twelve keys, and edits one
 * whole number as the keys act. opening sets the language, title and starting entry; the keys stay
 * off until entryEnded, after which they call type, clear or close. Changes of the entry are shown
 * through showRes, which also fits the fonts again. close locks the keypad, takes it off the
 * screen and then emits the entry, where 0 stands for an empty one.
 */
#include "interface/keypad/Keypad.h"

#include "interface/keypad/KeypadKey.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shared/PartServices.h"
#include "platform/Announcement.h"
#include "platform/Log.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Settings.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {
constexpr QSizeF TILE(124, 116);
constexpr qreal COL0 = 95;  // left column; columns stand 143 apart
constexpr qreal ROW0 = 362; // top row; rows stand 132 apart
// The fourth row: 362 + 3 * 132.
constexpr qreal ROW_LAST = 758;
constexpr qreal TITLE_MID = 134;
// The card's corner stars reach 93 units in from the panel's sides, at the title's height.
constexpr qreal TITLE_W = 396;

int lineCount(const TextField* field) {
    const QTextDocument* doc = field->document();
    // Qt lays a document out lazily; asking for the last block's rectangle forces the layout
    // through to the end, without which the line counts below could be too low.
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    int lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    return lines;
}

// Where each key sits: 7 8 9 / 4 5 6 / 1 2 3 like a calculator, then clear, 0 and OK.
QPointF keyPos(const QString& key) {
    if (key == QLatin1String("btnClr"))
        return {COL0, ROW_LAST};
    if (key == QLatin1String("btn0"))
        return {COL0 + 143, ROW_LAST};
    if (key == QLatin1String("btnOk"))
        return {COL0 + 286, ROW_LAST};
    // For 7, row is 2 - 6 / 3 = 0 and col is 6 % 3 = 0, the top left at (95, 362); for 3, row and
    // col are both 2, at (381, 626). 0 has to be placed above, as it would get column -1 here.
    const int d = key.back().digitValue();
    const int row = 2 - (d - 1) / 3;
    const int col = (d - 1) % 3;
    return {COL0 + col * 143, ROW0 + row * 132};
}

// These names serve both as the keys' object names and as the mask's states, so the two have to
// come from the same list.
QStringList keyNames() {
    QStringList names;
    for (int d = 0; d <= 9; ++d)
        names << QStringLiteral("btn%1").arg(d);
    names << QStringLiteral("btnClr") << QStringLiteral("btnOk");
    return names;
}

SvgArt* art(Node* owner, const QString& file, QSizeF size, const QString& name, QPointF pos) {
    return owner->add(new SvgArt(file, size), name, pos);
}
} // namespace

Keypad::Keypad(Node* stg, const QString& title, int initVal, int minVal, int maxVal)
    : Panel(QStringLiteral("numKbd"), stg)
    , m_titleText(title)
    , m_initial(initVal)
    , m_minimum(minVal)
    , m_maximum(maxVal) {
    // Covers the screen: presses between the keys must not reach the screen beneath.
    setTouchable(true);
    setLayer(1000);

    m_parts.backdrop =
        art(this, QStringLiteral("kbd_bck.svg"), {600, 1000}, QStringLiteral("gBck"), {0, 0});
    m_parts.bands.left =
        art(this, QStringLiteral("kbd_band_l.svg"), {30, 1000}, QStringLiteral("m113"), {0, 0});
    m_parts.bands.right =
        art(this, QStringLiteral("kbd_band_r.svg"), {30, 1000}, QStringLiteral("m112"), {570, 0});
    m_parts.bands.middle =
        art(this, QStringLiteral("kbd_card.svg"), {500, 850}, QStringLiteral("m114"), {50, 75});

    // Between the card's corner stars; a title too long for one line there is set smaller,
    // and the longest chapter names wrap it onto a second line.
    m_title = add(new TextField({TITLE_W, 100}), QStringLiteral("ttl"), {300 - TITLE_W / 2, 98});

    m_parts.result =
        art(this, QStringLiteral("kbd_res.svg"), {410, 112}, QStringLiteral("gRes"), {95, 215});
    for (int d = 0; d <= 9; ++d) {
        const QString key = QStringLiteral("btn%1").arg(d);
        m_parts.tiles[d] = art(this, QStringLiteral("kbd_tile.svg"), TILE,
                               QStringLiteral("g%1").arg(d), keyPos(key));
    }
    m_parts.clearTile = art(this, QStringLiteral("kbd_tile.svg"), TILE, QStringLiteral("gClr"),
                            keyPos(QStringLiteral("btnClr")));

    auto* resMc = add(new Node(), QStringLiteral("resMc"), {95, 215});
    resMc->setSize({410, 112});
    m_entryText = new TextField({410, 112}, resMc);
    m_entryText->setMultiline(false);

    for (const QString& name : keyNames()) {
        auto* key = add(new KeypadKey(name, TILE), name, keyPos(name));
        if (name == QLatin1String("btnOk"))
            new SvgArt(QStringLiteral("kbd_ok.svg"), TILE, key);
        else if (name == QLatin1String("btnClr"))
            new SvgArt(QStringLiteral("kbd_clr.svg"), TILE, key);
        m_keys << key;
        m_parts.keys << key;
        // -1 for the clear and OK keys, which are then told apart by name.
        const int digit = key->digit();
        std::function<void()> action;
        if (digit >= 0)
            action = [this, digit] { type(digit); };
        else if (name == QLatin1String("btnClr"))
            action = [this] { clear(); };
        else
            action = [this] { close(); };
        key->setAction(action);
    }

    // One mask serves all the keys. Its first state shows nothing and must be added first, because
    // a released key sends the mask back to its first state; each further state is named after a
    // key and holds the pressed look at that key's place.
    auto* msk = add(new Node(), QStringLiteral("btnMsk"));
    msk->setSize({600, 1000});
    msk->addState(QStringLiteral("none"));
    for (const QString& name : keyNames()) {
        auto* look = new SvgArt(QStringLiteral("kbd_msk.svg"), TILE, msk);
        look->setPos(keyPos(name));
        msk->addState(name, look);
    }
    for (KeypadKey* key : m_keys)
        key->setMask(msk);
    // The mask is added after the keys and covers the whole keypad, so it has to let presses
    // through to them.
    msk->setTouchBlind(true);
}

void Keypad::opening() {
    setLanguage();
    setData();
}

Timeline* Keypad::entry() {
    const EntryDurations* durations = EntryDurations::of(this);
    return EntryAnimations::keypad(this, m_parts,
                                   durations ? durations->keypad : EntryDurations::FIRST);
}

void Keypad::setLanguage() {
    for (KeypadKey* key : m_keys)
        key->setLanguage(settingsOf(stage()).language);
}

void Keypad::setData() {
    // The range in parentheses stays on one line when the title wraps.
    QString shown = m_titleText;
    // Only the spaces from the last parenthesis on are made non-breaking; a title with none, or
    // with its only one at the very start, stays as it is.
    const int open = shown.lastIndexOf(QLatin1Char('('));
    if (open > 0)
        shown = shown.left(open) + shown.mid(open).replace(QLatin1Char(' '), QChar(0x00A0));
    m_title->setText(shown);
    // A negative start counts as 0, and a start above the maximum leaves the entry empty: with a
    // maximum of 7, an initial 9 becomes 0.
    m_entry = qMax(0, m_initial);
    if (m_entry > m_maximum)
        m_entry = 0;
    showRes();
}

void Keypad::setFonts() {
    const bool fa = settingsOf(stage()).language == Language::FA;
    const unsigned least = fa ? 32 : 26;
    // Goes down in steps of 2 until the title fits on one line: 40, 38, 36, 34, 32 in Persian, 33,
    // 31, 29, 27 otherwise. The lines are counted after each font change because the wrapping
    // depends on it, and the last size is kept even if the title still wraps.
    for (unsigned size = fa ? 40 : 33;; size -= 2) {
        if (fa)
            Fonts::setFont(settingsOf(stage()).language, m_title, Fonts::TITR, size, 0,
                           Colours::Zersh_H, Alignment::C);
        else
            Fonts::setFont(settingsOf(stage()).language, m_title, Fonts::FRANKLIN, size, -25,
                           Colours::Zersh_H, Alignment::C);
        if (lineCount(m_title) <= 1 || size - 2 < least)
            break;
    }
    if (fa)
        Fonts::setFont(settingsOf(stage()).language, m_entryText, Fonts::TITR, 90, 25,
                       Colours::Zersh_H, Alignment::C);
    else
        Fonts::setFont(settingsOf(stage()).language, m_entryText, Fonts::FRANKLIN, 90, -20,
                       Colours::Zersh_H, Alignment::C);
    // One line or two, the title stands in the middle of the band above the rule.
    m_title->setY(TITLE_MID - m_title->textHeight() / 2 + (fa ? 0 : -12));
    m_entryText->setY(fa ? 0 : -14);
}

void Keypad::showRes() {
    // 0 is shown as an empty field, so typing 0 into an empty entry changes nothing on screen.
    m_entryText->setText(m_entry == 0 ? QString() : QString::number(m_entry));
    setFonts();
}

void Keypad::tellEntry() {
    // An empty entry is not spoken, whether its last digit was cleared or a number ran over the
    // maximum.
    if (m_entry == 0)
        return;
    // In the digits the keys are named with.
    QLocale persian(QLocale::Persian);
    // Without this, a number of 1000 or more would be spoken from a text with separators that the
    // field does not show.
    persian.setNumberOptions(QLocale::OmitGroupSeparator);
    Announcement::say(settingsOf(stage()).language == Language::FA ? persian.toString(m_entry)
                                                                   : QString::number(m_entry));
}

void Keypad::entryEnded() {
    // Once an entry has played, the stored duration becomes 0, and entry passes that on for the
    // next keypad that finds the same durations.
    if (EntryDurations* durations = EntryDurations::of(this))
        durations->keypad = 0;
    start();
}

void Keypad::start() {
    if (!m_closing)
        enableButtons();
}

void Keypad::enableButtons() {
    for (KeypadKey* key : m_keys)
        key->turnOn();
}

void Keypad::disableButtons() {
    for (KeypadKey* key : m_keys)
        key->turnOff();
}

void Keypad::type(int digit) {
    // Keys act 100 ms after their release, so a digit can still come due once OK has closed the
    // keypad; it must not alter the entry then.
    if (m_closing)
        return;
    // The digit is appended on the right, in 64 bits because ten times a large entry may not fit
    // an int. With a maximum of 286, the keys 2, 8, 6 give 2, 28, 286; a further 5 makes 2865,
    // which is over the maximum and empties the entry.
    const qint64 next = qint64(m_entry) * 10 + digit;
    m_entry = next > m_maximum ? 0 : int(next);
    showRes();
    tellEntry();
}

void Keypad::clear() {
    if (m_closing)
        return;
    // Takes off the last digit only: 286 becomes 28, then 2, then 0.
    m_entry /= 10;
    showRes();
    tellEntry();
}

void Keypad::close() {
    // A second release of OK, or a key released just before it, finds the keypad closing.
    if (m_closing)
        return;
    // Set before anything else, so that key actions still waiting on their timers find it and
    // stop.
    m_closing = true;
    disableButtons();
    hideThis();
}

void Keypad::hideThis() {
    // The number is read before leaving, and closed is emitted last, so that listeners run with
    // the keypad already off the screen.
    const int number = m_entry;
    leave();
    emit closed(number);
}
