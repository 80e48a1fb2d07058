/*
 * Tells screen readers what the parts of the interface are: role, name, state, text and the
 * actions they take. install() hands describe() to the accessibility layer, and describe() sorts
 * an object by its class, its object name and the nearest screen or panel above it, then lets a
 * helper fill an AccessInfo. Names come from bilingual tables or from the text the part shows, in
 * the language the shell has at that moment. An object that no case knows gets an empty
 * AccessInfo. Object names and state names thus act as keys here, and renaming one elsewhere
 * silently drops or changes its description.
 */
#include "interface/shell/AccessibleNames.h"

#include "interface/downloads/DownloadsPanel.h"
#include "interface/home/ChapterList.h"
#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadKey.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/SeekBar.h"
#include "interface/shared/PartServices.h"
#include "interface/shared/RoundKey.h"
#include "interface/shared/Toast.h"
#include "interface/shell/FocusOrder.h"
#include "interface/shell/Keys.h"
#include "interface/shell/Screen.h"
#include "platform/Accessible.h"
#include "platform/PageText.h"
#include "platform/PressAction.h"
#include "platform/TextField.h"
#include "services/Language.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGraphicsTextItem>
#include <QHash>
#include <QLocale>
#include <QQueue>

namespace AccessibleNames {

namespace {
// One phrase in both interface languages. The pointers refer to UTF-8 literals, so a Words can be
// copied freely; a default one, as a failed table lookup returns, holds null pointers and reads as
// an empty string.
struct Words {
    const char* en;
    const char* fa;
};

// Whether the shell that shows `o` speaks Persian; a part on its way out of the shell keeps
// to the start language.
bool persian(const QGraphicsObject* o) {
    // Looked up afresh at each call, so a change of language shows in the next description without
    // anything being stored here.
    Services* services = findServicesOf(o);
    return !services || services->settings().language == Language::FA;
}

QString say(const QGraphicsObject* o, const Words& w) {
    return persian(o) ? QString::fromUtf8(w.fa) : QString::fromUtf8(w.en);
}

// The buttons, by the screen or panel they stand on and their name.
const QHash<QString, Words>& buttonNames() {
    // Keys are the owner's object name, a slash and the button's own name, since one name serves
    // several places: btnL is "Previous page" under hme but "Previous" under appStn. The two
    // phrases of btnLng are deliberately not translations of each other: each names the language
    // the interface would change to.
    static const QHash<QString, Words> names = {
        {"hme/btnLng", {"Switch to Persian", "تغییر به انگلیسی"}},
        {"hme/btnNws", {"Announcement", "اطلاعیه"}},
        {"hme/btnStn", {"Settings", "تنظیمات"}},
        {"hme/btnAbt", {"About", "درباره"}},
        {"hme/btnOk", {"Read", "بخوان"}},
        {"hme/btnVer", {"Verse", "آیه"}},
        {"hme/btnPge", {"Quran page", "صفحه قرآن"}},
        {"hme/btnL", {"Previous page", "صفحه قبل"}},
        {"hme/btnR", {"Next page", "صفحه بعد"}},
        {"shw/btnL", {"Previous page", "صفحه قبل"}},
        {"shw/btnR", {"Next page", "صفحه بعد"}},
        {"shw/btnBck", {"Back", "بازگشت"}},
        {"shw/btnAud", {"Recitation", "تلاوت"}},
        {"shw/btnShr", {"Share", "اشتراک"}},
        {"numKbd/btnClr", {"Clear", "پاک کردن"}},
        {"numKbd/btnOk", {"OK", "تأیید"}},
        {"appStn/btnOk", {"OK", "تأیید"}},
        {"appStn/btnL", {"Previous", "قبلی"}},
        {"appStn/btnR", {"Next", "بعدی"}},
        {"appNws/btnOk", {"OK", "تأیید"}},
        {"abt/btnOk", {"OK", "تأیید"}},
        {"abt/btnWeb", {"Website", "وبگاه"}},
        {"abt/btnEml", {"E-mail", "ایمیل"}},
        {"hme/btnSrc", {"Search", "جستجو"}},
        {"hme/btnBkl", {"Bookmarks", "نشانه‌ها"}},
        {"shw/btnSrc", {"Search", "جستجو"}},
        {"srch/btnOk", {"OK", "تأیید"}},
        {"srch/btnAr", {"Search the Arabic text", "جستجو در متن عربی"}},
        {"srch/btnFa", {"Search the Persian translation", "جستجو در ترجمهٔ فارسی"}},
        {"srch/btnEn", {"Search the English translation", "جستجو در ترجمهٔ انگلیسی"}},
        {"bkms/btnOk", {"OK", "تأیید"}},
        {"appStn/btnDwn", {"Downloads", "دریافت تلاوت‌ها"}},
        {"dwn/btnOk", {"OK", "تأیید"}},
    };
    return names;
}

const QHash<QString, Words>& ownerNames() {
    // More than a list of titles: isOwner() and describe() also test against it, so adding a name
    // here makes an object so named an owner and, unless it is a Screen, a modal dialog. The
    // keypad is absent because it is recognised by its class and supplies its own title.
    static const QHash<QString, Words> names = {
        {"hme", {"Home", "خانه"}},
        {"shw", {"Reading", "خواندن"}},
        {"appStn", {"Settings", "تنظیمات"}},
        {"appNws", {"Announcement", "اطلاعیه"}},
        {"abt", {"About", "درباره"}},
        {"srch", {"Search", "جستجو"}},
        {"bkms", {"Bookmarks", "نشانه‌ها"}},
        {"dwn", {"Downloads", "دریافت تلاوت‌ها"}},
    };
    return names;
}

const QHash<QString, Words>& languages() {
    // Keyed by the state of the language buttons on the reading screen, not by their names.
    static const QHash<QString, Words> names = {
        {"ar", {"Arabic", "عربی"}},
        {"fa", {"Persian", "فارسی"}},
        {"en", {"English", "انگلیسی"}},
    };
    return names;
}

bool isOwner(const QGraphicsObject* o) {
    // Screens and keypads count by class whatever they are called; the other panels count by name.
    return qobject_cast<const Screen*>(o) || qobject_cast<const Keypad*>(o) ||
           ownerNames().contains(o->objectName());
}

// The screen or panel that a node stands on.
Node* ownerNode(const QGraphicsObject* node) {
    // The climb starts at the parent, so an owner is never its own owner, and stops at the nearest
    // match: a part of a panel that lies inside a screen belongs to the panel.
    for (QGraphicsItem* up = node->parentItem(); up; up = up->parentItem()) {
        if (QGraphicsObject* o = up->toGraphicsObject(); o && isOwner(o))
            return qobject_cast<Node*>(o);
    }
    return nullptr;
}

QString ownerOf(const QGraphicsObject* node) {
    Node* owner = ownerNode(node);
    // An empty result means that no owner stands above the node, which describe() takes as nothing
    // to describe.
    return owner ? owner->objectName() : QString();
}

// The chapter list whose rows `node` holds, or null.
const Home::ChapterList* listOf(const QGraphicsObject* node) {
    Node* owner = ownerNode(node);
    auto* list = owner ? owner->findChild<Home::ChapterList>(QStringLiteral("selChp")) : nullptr;
    // The comparison turns away another node that merely shares the name "list", as the caller has
    // checked no more than that.
    return list && list->list() == node ? list : nullptr;
}

// The first text shown in a node: its own text item or the nearest one below it.
QString shownText(const QGraphicsItem* item) {
    // The queue makes the search go level by level, so a text close to the item wins over one
    // nested deeper. Hidden children are left out along with what is below them, which keeps the
    // text of an unseen state from being read. The item must not be null; the first visible text
    // ends the search even when it is blank.
    QQueue<const QGraphicsItem*> queue;
    queue.enqueue(item);
    while (!queue.isEmpty()) {
        const QGraphicsItem* i = queue.dequeue();
        if (auto* text = dynamic_cast<const QGraphicsTextItem*>(i); text && text->isVisible())
            return text->toPlainText().trimmed();
        for (QGraphicsItem* c : i->childItems()) {
            if (c->isVisible())
                queue.enqueue(c);
        }
    }
    return QString();
}

// Every text shown in a node, top to bottom, joined as a screen reader reads a row.
QString allShownText(const QGraphicsItem* item) {
    // Same walk as in shownText(), but it goes on to the end and drops blank texts, so that no
    // empty piece leaves a doubled comma. The order is that of the item tree, by level and then by
    // stacking among siblings; positions are not compared, so the order in which a row builds its
    // texts decides how it is read.
    QStringList texts;
    QQueue<const QGraphicsItem*> queue;
    queue.enqueue(item);
    while (!queue.isEmpty()) {
        const QGraphicsItem* i = queue.dequeue();
        if (auto* text = dynamic_cast<const QGraphicsTextItem*>(i); text && text->isVisible()) {
            const QString t = text->toPlainText().trimmed();
            if (!t.isEmpty())
                texts << t;
        }
        for (QGraphicsItem* c : i->childItems()) {
            if (c->isVisible())
                queue.enqueue(c);
        }
    }
    return texts.join(QStringLiteral(", "));
}

// A control that takes presses: it is disabled while a press would not be taken.
void pressable(const QGraphicsObject* o, AccessInfo& info) {
    // The description is asked for with a const object, but pressing needs a mutable one. If the
    // object is not a Node this is null and the press below reports false.
    auto* node = const_cast<Node*>(qobject_cast<const Node*>(o));
    if (auto* key = qobject_cast<KeypadKey*>(node)) {
        // Keypad keys carry their own on or off state, so they are asked before the general press
        // action. A part with neither keeps the default of AccessInfo, unless the layer test below
        // disables it.
        info.disabled = !key->isOn();
    } else if (PressAction* action = PressAction::of(o)) {
        info.disabled = !action->takesPresses();
    }
    // Beneath an open panel nothing takes a press, whatever asks.
    if (!FocusOrder::inTopLayer(o))
        info.disabled = true;
    // The press may be asked for long after the description was made, so the node is held by a
    // guarded pointer and a deleted one gives false. Going through Keys::tap() lets a screen
    // reader's press take the same route as a key's.
    info.press = [node = QPointer<Node>(node)] { return node && Keys::tap(node); };
}

AccessInfo button(const QGraphicsObject* o, const QString& name) {
    AccessInfo info;
    info.role = QAccessible::Button;
    info.name = name;
    // Sets the disabled flag and the press together, so a button cannot get one without the other.
    pressable(o, info);
    return info;
}

AccessInfo chapterList(const QGraphicsObject* o, const Home::ChapterList* list) {
    AccessInfo info;
    info.role = QAccessible::List;
    info.name = say(o, {"Chapters", "سوره‌ها"});
    info.disabled = !list->isListening();
    // Rows are described on demand through the functions below, numbered from 1 to ROWS, so that a
    // row number is also the chapter number.
    info.rows = Home::ChapterList::ROWS;
    // The list is guarded because a row can be asked for after it has gone; the row then comes
    // back nameless, unselected and disabled.
    info.row = [list = QPointer<const Home::ChapterList>(list)](int row) {
        AccessInfo r;
        r.role = QAccessible::ListItem;
        // Each row says its chapter's number first, in the digits of the interface.
        if (list)
            r.name =
                (persian(list) ? QLocale(QLocale::Persian).toString(row) : QString::number(row)) +
                QStringLiteral(". ") + list->rowName(row);
        r.selectable = true;
        r.selected = list && list->selectedItem() == row;
        r.disabled = !list || !list->isListening();
        return r;
    };
    info.rowBox = [o](int row) {
        // Rows count from 1 while heights count from 0: row 1 starts at y = 0 and row 3 at twice
        // itemHeight.
        return QRectF(0, (row - 1) * Home::ChapterList::itemHeight, o->boundingRect().width(),
                      Home::ChapterList::itemHeight);
    };
    return info;
}

AccessInfo readingButton(const QGraphicsObject* o, const QString& name) {
    // The state is read from the node unchecked, so the object passed in must be a Node.
    const QString state = qobject_cast<const Node*>(o)->state();
    // The key is named by what a press would do now: in state "pus" it says Pause, in any other
    // state Play.
    if (name == QLatin1String("btnPly"))
        return button(o, state == QLatin1String("pus") ? say(o, {"Pause", "مکث"})
                                                       : say(o, {"Play", "پخش"}));
    // Here the name tells the present speed, taken from the ending of the state; whatever comes
    // before "_f" makes no difference.
    if (name == QLatin1String("btnSpd"))
        return button(o, state.endsWith(QLatin1String("_f"))
                             ? say(o, {"Speed: fast", "سرعت: سریع"})
                             : say(o, {"Speed: normal", "سرعت: عادی"}));
    // Matches by prefix, so the language buttons share one case and are told apart by state. A
    // state missing from the table gives an empty name.
    if (name.startsWith(QLatin1String("btnLn")))
        return button(o, say(o, languages().value(state, {"", ""})));
    // The bookmark key says what its press will do.
    if (name == QLatin1String("btnBkm")) {
        auto* key = qobject_cast<const RoundKey*>(o);
        return button(o, key && key->isOn() ? say(o, {"Remove the bookmark", "برداشتن نشانه"})
                                            : say(o, {"Keep this page", "نگه داشتن این صفحه"}));
    }
    // A button missing from the table is still described as one, but with an empty name; a new
    // button on this screen therefore needs an entry under "shw/".
    AccessInfo info = button(o, say(o, buttonNames().value(QStringLiteral("shw/") + name)));
    if (name == QLatin1String("btnAud")) {
        // Qt's AT-SPI bridge has no toggle button and reads no checked state out for a push
        // button; as a check box the player's being open or shut is heard.
        info.role = QAccessible::CheckBox;
        info.checkable = true;
        // State "stp" is the one reported as checked.
        info.checked = state == QLatin1String("stp");
    }
    return info;
}

// Shared base for parts that are read rather than pressed. The name and the body are kept apart,
// since some parts have a fixed label and a changing text. It makes the part focusable; callers
// that want it skipped by focus clear the flag afterwards.
AccessInfo text(QAccessible::Role role, const QString& name, const QString& body) {
    AccessInfo info;
    info.role = role;
    info.name = name;
    info.hasText = true;
    info.focusable = true;
    info.text = body;
    return info;
}

// The page text: read character by character where it is drawn, in the text's language.
AccessInfo pageText(const QGraphicsObject* o) {
    auto* block = qobject_cast<const Reading::PageTextBlock*>(o);
    AccessInfo info =
        text(QAccessible::Paragraph, say(o, {"Page text", "متن صفحه"}), block->text().trimmed());
    Services* services = findServicesOf(o);
    // The text's own language, not the interface's, so that a speech engine can choose the right
    // voice when the two differ.
    info.language = services ? services->settings().textLanguage : QString();
    const QPointer<PageText> field = block->field();
    // The functions from here on outlive this call, hence the guarded field and a neutral answer
    // once it is gone: an empty box, or -1 for an offset. Boxes are mapped out of the field's
    // coordinates into its parent's, and offsetAt maps points the opposite way; the two must stay
    // inverse.
    info.characterBox = [field](int offset) {
        return field ? field->mapRectToParent(field->characterBox(offset)) : QRectF();
    };
    info.offsetAt = [field](QPointF point) {
        return field ? field->offsetAt(field->mapFromParent(point)) : -1;
    };
    info.lineAround = [field](int offset) {
        if (!field)
            return QPair<int, int>(-1, -1);
        // Paragraphs follow each other in the text, each closed by a line feed.
        QList<int> starts{0};
        for (int p = 0; p < field->paragraphCount(); ++p)
            starts << starts.last() + int(field->paragraph(p)->text().size()) + 1;
        for (int l = 0; l < field->lineCount(); ++l) {
            const PageText::LineSpan span = field->lineSpan(l);
            const int start = starts.value(span.paragraph) + span.start;
            // The end is exclusive: a line from 14 of length 2 holds offsets 14 and 15. An offset
            // that no line holds gives (-1, -1).
            if (offset >= start && offset < start + span.length)
                return QPair<int, int>(start, start + span.length);
        }
        return QPair<int, int>(-1, -1);
    };
    return info;
}

// The announcement: read character by character and line by line where it is drawn, its links
// parts of their own that open as a tap on them does.
AccessInfo newsText(const QGraphicsObject* o, const QString& name) {
    const QPointer<TextField> field =
        qobject_cast<const Node*>(o)->child<TextField>(QStringLiteral("txt"));
    // Without the text field there are no character boxes or links to offer, so the shown text is
    // read as one plain paragraph.
    if (!field)
        return text(QAccessible::Paragraph, name, shownText(o));
    // Offsets are the document's: only the line breaks closing the text are left off.
    QString body = field->text();
    // Blanks are cut from the end alone: cutting at the front would shift every offset that the
    // field and its links use.
    while (!body.isEmpty() && body.back().isSpace())
        body.chop(1);
    AccessInfo info = text(QAccessible::Paragraph, name, body);
    Services* services = findServicesOf(o);
    info.language = services ? services->settings().language : QString();
    info.characterBox = [field](int offset) {
        return field ? field->mapRectToParent(field->characterBox(offset)) : QRectF();
    };
    info.offsetAt = [field](QPointF point) {
        return field ? field->offsetAt(field->mapFromParent(point)) : -1;
    };
    info.lineAround = [field](int offset) {
        return field ? field->lineAround(offset) : QPair<int, int>(-1, -1);
    };
    // The links are copied here and captured by value, so the row count and the row functions keep
    // agreeing with each other even if the field's text changes later.
    const QList<TextField::Link> links = field->links();
    info.rows = int(links.size());
    info.row = [field, links, body, o](int row) {
        // Rows count from 1, so the number must lie between 1 and info.rows; at() does not accept
        // anything else.
        const TextField::Link& link = links.at(row - 1);
        AccessInfo r;
        r.role = QAccessible::Link;
        // The link as it reads, without the marks that only steer its layout.
        for (const QChar c : body.mid(link.start, link.end - link.start)) {
            if (c.category() != QChar::Other_Format)
                r.name += c;
        }
        r.target = link.href;
        // Offsets into the same text as the body, with the end exclusive, which lets a reader
        // place the link inside the paragraph.
        r.linkStart = link.start;
        r.linkEnd = link.end;
        r.disabled = !FocusOrder::inTopLayer(o);
        // Captures the address itself rather than a reference into the list, as the press can
        // outlive the row function's call.
        r.press = [field, href = link.href] { return field && field->followLink(href); };
        return r;
    };
    info.rowBox = [field, links](int row) {
        QRectF box;
        const TextField::Link& link = links.at(row - 1);
        // Unites the boxes of the link's characters. A link that wraps onto a second line thus
        // gets one rectangle spanning both lines, which also takes in neighbouring text. If the
        // field has gone the box stays empty.
        for (int i = link.start; field && i < link.end; ++i)
            box |= field->mapRectToParent(field->characterBox(i));
        return box;
    };
    return info;
}

// The order of the tests matters. Screens, panels, the keypad and toasts come first because they
// need no owner; after that the parts are matched under their owner, special cases before the
// general button table at the end.
AccessInfo describe(const QGraphicsObject* o) {
    const QString name = o->objectName();
    if (name.isEmpty())
        return {};
    // This test comes before the search for an owner, so a panel that lies inside a screen is
    // described as itself and not as a part of that screen.
    if (qobject_cast<const Screen*>(o) || ownerNames().contains(name)) {
        AccessInfo info;
        info.role = qobject_cast<const Screen*>(o) ? QAccessible::Pane : QAccessible::Dialog;
        // A panel is modal and a screen is not, which tells the reader to keep to the panel while
        // it is open.
        info.modal = info.role == QAccessible::Dialog;
        info.name = say(o, ownerNames().value(name));
        return info;
    }
    if (auto* kbd = qobject_cast<const Keypad*>(o)) {
        AccessInfo info;
        info.role = QAccessible::Dialog;
        info.name = kbd->title();
        info.modal = true;
        return info;
    }
    // Matched by class before an owner is required, since a toast can be shown over whatever
    // container its caller gives.
    if (qobject_cast<const Toast*>(o)) {
        AccessInfo info;
        info.role = QAccessible::AlertMessage;
        info.name = shownText(o);
        return info;
    }
    const QString owner = ownerOf(o);
    // Without an owner, a bare object name is too ambiguous to go by.
    if (owner.isEmpty())
        return {};
    const QString key = owner + QLatin1Char('/') + name;
    if (name == QLatin1String("list")) {
        // Some other "list" is not answered here and goes on to the cases below.
        if (const Home::ChapterList* list = listOf(o))
            return chapterList(o, list);
    }
    // The footers read in the order they are drawn, as Tab takes them, whatever order they were
    // built in.
    if (name == QLatin1String("ftr") &&
        (owner == QLatin1String("hme") || owner == QLatin1String("shw"))) {
        AccessInfo info;
        // The language is asked for when the order is needed, not when the footer is described, so
        // the reading direction follows a later switch.
        info.order = [o](const QList<QGraphicsObject*>& parts) {
            return FocusOrder::inVisualOrder(parts, persian(o));
        };
        return info;
    }
    if (name == QLatin1String("selPge")) {
        AccessInfo info;
        info.role = QAccessible::Grouping;
        info.name = say(o, {"Chapter page", "صفحه سوره"});
        return info;
    }
    // The selector is pressed to act, so it is a button named by the label it shows. This has to
    // stand before the reading screen's branch, which returns in every case and would leave its
    // own selector undescribed.
    if (name == QLatin1String("txtMc") &&
        (owner == QLatin1String("hme") || owner == QLatin1String("shw")))
        return button(o, shownText(o));
    // This branch ends with an empty answer, so later cases, the button table included, are not
    // reached for parts of the reading screen.
    if (owner == QLatin1String("shw")) {
        if (name == QLatin1String("textMc"))
            return pageText(o);
        if (name == QLatin1String("cvr"))
            return text(QAccessible::StaticText, shownText(o), shownText(o));
        if (auto* bar = qobject_cast<const Reading::SeekBar*>(o)) {
            // The recording's position in seconds; a key moves it five seconds.
            AccessInfo info;
            info.role = QAccessible::Slider;
            info.name = say(o, {"Position", "موقعیت"});
            info.focusable = true;
            info.disabled = !bar->isOn() || !FocusOrder::inTopLayer(o);
            info.hasValue = true;
            // The player counts in milliseconds and the slider in seconds: 83500 becomes 83.5, and
            // setValue turns 83.5 back into 83500. A negative duration is reported as 0.
            info.value = double(bar->position()) / 1000;
            info.maximum = double(qMax<qint64>(0, bar->duration())) / 1000;
            info.step = 5;
            info.setValue = [bar = QPointer<Reading::SeekBar>(const_cast<Reading::SeekBar*>(bar))](
                                double seconds) {
                if (bar)
                    bar->seekToTime(qint64(seconds * 1000));
            };
            return info;
        }
        // btnMsk is held back by name, since the prefix alone would have it announced as a
        // nameless button.
        if (name.startsWith(QLatin1String("btn")) && name != QLatin1String("btnMsk"))
            return readingButton(o, name);
        return {};
    }
    if (owner == QLatin1String("numKbd")) {
        // A digit of 0 or more marks a number key, read in the digits of the interface. Other keys
        // fall through to the table, where Clear and OK have their entries.
        if (auto* key = qobject_cast<const KeypadKey*>(o); key && key->digit() >= 0)
            return button(o, persian(o) ? QLocale(QLocale::Persian).toString(key->digit())
                                        : QString::number(key->digit()));
        if (name == QLatin1String("resMc"))
            return text(QAccessible::StaticText, shownText(o), shownText(o));
    }
    // Standing directly in "content" is what marks a row here, whatever the row itself is called;
    // things deeper inside a row do not match.
    if (owner == QLatin1String("appStn") && o->parentObject() &&
        o->parentObject()->objectName() == QLatin1String("content")) {
        // A settings row: its title and the value it holds now.
        auto* row = qobject_cast<const Node*>(o);
        AccessInfo info;
        info.role = QAccessible::Grouping;
        // Reads like "title: value". Both children must exist, as shownText() does not accept
        // null.
        info.name = shownText(row->child(QStringLiteral("ttl"))) + QStringLiteral(": ") +
                    shownText(row->child(QStringLiteral("txtSet")));
        return info;
    }
    // The search words as typed (the panel takes the keys), and the rows of both lists: what
    // each shows, pressed to open it.
    if (owner == QLatin1String("srch") && name == QLatin1String("txtQry")) {
        // The caret is a character within the shown text, so it is taken out before the text is
        // passed on as what the user typed.
        QString typed = shownText(o);
        typed.remove(QChar(0x258f)); // the caret
        AccessInfo info = text(QAccessible::EditableText,
                               say(o, {"Words to find", "واژه‌های جستجو"}), typed);
        return info;
    }
    // What the search found, counted, and the word that no bookmark is kept yet: read as shown.
    if ((owner == QLatin1String("srch") && name == QLatin1String("txtCnt")) ||
        (owner == QLatin1String("bkms") && name == QLatin1String("txtEmp"))) {
        const QString shown = shownText(o);
        // With nothing shown the part gets no description, rather than a stop with nothing to say.
        return shown.isEmpty() ? AccessInfo{} : text(QAccessible::StaticText, shown, shown);
    }
    // Rows match by prefix, so that any number of them can be built without an entry here.
    if ((owner == QLatin1String("srch") && name.startsWith(QLatin1String("res"))) ||
        (owner == QLatin1String("bkms") && name.startsWith(QLatin1String("bkm"))))
        return button(o, allShownText(o));
    if (owner == QLatin1String("dwn")) {
        auto* downloads = qobject_cast<const DownloadsPanel*>(ownerNode(o));
        if (downloads && name.startsWith(QLatin1String("chp"))) {
            // A chapter row: its number, name and what is kept of it; chosen or not.
            const int chapter = name.mid(3).toInt();
            AccessInfo info = button(o, downloads->rowText(chapter));
            info.checkable = true;
            info.checked = downloads->isChosen(chapter);
            return info;
        }
        if (name.startsWith(QLatin1String("txt")))
            return text(QAccessible::StaticText, shownText(o), shownText(o));
        // The other buttons here are named by their own shown text; btnOk is left out so that it
        // takes its name from the table below.
        if (name.startsWith(QLatin1String("btn")) && name != QLatin1String("btnOk"))
            return button(o, shownText(o));
    }
    if (owner == QLatin1String("appNws") && name == QLatin1String("textMc"))
        return newsText(o, say(o, ownerNames().value(owner)));
    if (owner == QLatin1String("abt") && name == QLatin1String("hdr")) {
        AccessInfo info = text(QAccessible::Heading, shownText(o), shownText(o));
        // Still readable by a screen reader, but Tab does not stop on it, as there is nothing to
        // do there.
        info.focusable = false;
        return info;
    }
    if (owner == QLatin1String("abt") && name == QLatin1String("txtLine")) {
        // The basmala is Arabic whatever the interface speaks.
        AccessInfo info = text(QAccessible::StaticText, shownText(o), shownText(o));
        info.language = QStringLiteral("ar");
        info.focusable = false;
        return info;
    }
    // The label is the panel's own title, while the shown text goes in as the body to be read.
    if (owner == QLatin1String("abt") && name == QLatin1String("src"))
        return text(QAccessible::Paragraph, say(o, ownerNames().value(owner)), shownText(o));
    if (owner == QLatin1String("appStn") &&
        (name == QLatin1String("btnL") || name == QLatin1String("btnR"))) {
        // Each row's arrows, told apart by the row they change.
        for (const QGraphicsObject* up = o->parentObject(); up; up = up->parentObject()) {
            if (up->parentObject() && up->parentObject()->objectName() == QLatin1String("content"))
                return button(
                    o, say(o, buttonNames().value(key)) + QStringLiteral(": ") +
                           shownText(qobject_cast<const Node*>(up)->child(QStringLiteral("ttl"))));
        }
    }
    // Tests for the key first, so that an unlisted part ends up undescribed instead of as a button
    // without a name.
    if (buttonNames().contains(key))
        return button(o, say(o, buttonNames().value(key)));
    return {};
}
} // namespace

void install() {
    // Passes the function itself, so descriptions are worked out when they are asked for and
    // nothing needs updating as the interface changes.
    Accessible::install(describe);
}

} // namespace AccessibleNames
