/*
 * Lays out the search and bookmark keys of a screen and carries out what they do. The shown
 * chapter and page live in the selection kept by Services: update() reads them to set the bookmark
 * key and the division line, and toggleBookmark() reads them to know which page to keep. The
 * panels opened here hand a chosen verse to showVerse(), which writes it into that same selection
 * before the reading screen is refreshed or opened. The keys look up their screen when they are
 * pressed, and do nothing when there is none.
 */
#include "interface/search/ToolKeys.h"

#include "interface/bookmarks/BookmarksPanel.h"
#include "interface/reading/Body.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/TextBoard.h"
#include "interface/search/SearchPanel.h"
#include "interface/shared/PanelArt.h"
#include "interface/shared/RoundKey.h"
#include "interface/shared/Toast.h"
#include "interface/shell/Screen.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "platform/TextField.h"
#include "services/Bookmarks.h"
#include "services/Language.h"
#include "services/Quran.h"
#include "services/QuranDivisions.h"
#include "services/QuranPages.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace {
// Null while the part stands on no screen, so callers test the result before using it.
Services* servicesAt(const QGraphicsItem* part) {
    Screen* screen = Screen::of(part);
    return screen ? &screen->services() : nullptr;
}

QString plainDigits(int n) {
    // The app writes Western digits in both interface languages.
    return QString::number(n);
}
} // namespace

ToolKeys::ToolKeys(Where where)
    : Node(QStringLiteral("tools"))
    , m_where(where) {
    setSize({600, 1000});
    // The lambdas ask for the screen at press time, because while this constructor runs the node
    // has not been put on one yet.
    auto* self = this;
    m_search = add(new RoundKey(QStringLiteral("btnSrc"), RoundKey::Magnifier,
                                [self] { openSearch(Screen::of(self)); }),
                   QStringLiteral("btnSrc"));
    // Either branch leaves the other one's members null; the methods below test for that or return
    // early.
    if (where == Home) {
        // Under the title's band, either side of its middle.
        m_search->setPos(196, 104);
        m_bookmarks = add(new RoundKey(QStringLiteral("btnBkl"), RoundKey::RibbonList,
                                       [self] { openBookmarks(Screen::of(self)); }),
                          QStringLiteral("btnBkl"));
        // For a key 56 wide the pair mirrors about x = 300: the search key ends at 196 + 56 = 252
        // and this one begins at 348, both 48 from the middle.
        m_bookmarks->setPos(348, 104);
    } else {
        // Either side of the page's lower medallion, over the rules.
        m_search->setPos(88, 880);
        m_bookmark = add(new RoundKey(QStringLiteral("btnBkm"), RoundKey::Ribbon,
                                      [self] { self->toggleBookmark(); }),
                         QStringLiteral("btnBkm"));
        // With the same width both margins are 88, since 600 - 456 - 56 = 88.
        m_bookmark->setPos(456, 880);
        // In the cartouche under the page's label, above its lower rules.
        m_division = add(new TextField(QSizeF(420, 26)), QStringLiteral("txtDiv"), {90, 65});
        m_division->setMultiline(false);
    }
    setTouchable(false);
}

void ToolKeys::activate() {
    // Which keys exist depends on where the node stands, so null ones are passed over.
    for (RoundKey* key : {m_search, m_bookmark, m_bookmarks})
        if (key)
            key->activate();
}

void ToolKeys::deactivate() {
    for (RoundKey* key : {m_search, m_bookmark, m_bookmarks})
        if (key)
            key->deactivate();
}

void ToolKeys::update() {
    Services* services = servicesAt(this);
    // Home has to leave here: m_bookmark and m_division are null there and are used below without
    // a test.
    if (!services || m_where != Reading)
        return;
    const DataSet& data = services->data();
    // A chapter or page still at 0 is taken as 1, so the lookups below get numbers that start at
    // 1.
    const int chapter = qMax(1, int(services->selection().chapter));
    const int page = qMax(1, int(services->selection().page));
    const int first = QuranPages::pageFirstVerse(data, chapter, page);
    const int last = QuranPages::pageLastVerse(data, chapter, page);
    // A page is looked up among the bookmarks by its chapter and first verse, the pair that
    // toggleBookmark() also starts from.
    m_bookmark->setOn(services->bookmarks().contains(chapter, first));
    const QString language =
        services->settings().language == Language::EN ? Language::EN : Language::FA;
    QString line = QuranDivisions::label(data, chapter, first, language);
    // The label speaks for the first verse of the page, but prostrations are sought through to the
    // last. Each one found adds its own piece, so with verse 15 the English line ends in
    // "Prostration, verse 15".
    for (int v = first; v <= last; ++v) {
        if (QuranDivisions::isSajda(data, chapter, v))
            line += language == Language::FA
                        ? QStringLiteral(" \u00b7 سجده، آیهٔ %1").arg(plainDigits(v))
                        : QStringLiteral(" \u00b7 Prostration, verse %1").arg(v);
    }
    TextFormat f;
    f.family = language == Language::FA ? QStringLiteral("B Zar")
                                        : QStringLiteral("Franklin Gothic Medium");
    f.size = language == Language::FA ? 13 : 14;
    f.color = PanelArt::TEAL;
    f.alignment = Qt::AlignHCenter;
    f.direction = language == Language::FA ? Qt::RightToLeft : Qt::LeftToRight;
    m_division->setText(line, f);
}

void ToolKeys::setPlayerOpen(bool open) {
    if (m_division)
        m_division->setVisible(!open);
}

void ToolKeys::toggleBookmark() {
    Services* services = servicesAt(this);
    Screen* screen = Screen::of(this);
    if (!services || !screen)
        return;
    const DataSet& data = services->data();
    const int chapter = qMax(1, int(services->selection().chapter));
    const int page = qMax(1, int(services->selection().page));
    const int first = QuranPages::pageFirstVerse(data, chapter, page);
    // The result tells whether the page is kept after the call, and it picks the message below.
    const bool kept = services->bookmarks().toggle(chapter, first,
                                                   QuranPages::pageLastVerse(data, chapter, page));
    // The key is redrawn from the stored bookmarks rather than from the result, so this has to
    // come after toggle().
    update();
    const bool fa = services->settings().language != Language::EN;
    (new Toast())
        ->display(
            screen,
            kept ? (fa ? QStringLiteral("نشانه گذاشته شد") : QStringLiteral("Bookmark kept"))
                 : (fa ? QStringLiteral("نشانه برداشته شد") : QStringLiteral("Bookmark removed")));
}

void ToolKeys::openSearch(Screen* screen) {
    if (!screen)
        return;
    auto* panel = new SearchPanel(screen, screen->services());
    // With the screen as context object the connection ends when the screen is destroyed, so the
    // captured pointer is not used after that. Connecting before open() means no choice can be
    // missed.
    QObject::connect(panel, &SearchPanel::chosen, screen,
                     [screen](const QString& language, int chapter, int verse) {
                         showVerse(screen, language, chapter, verse, true);
                     });
    panel->open();
}

void ToolKeys::openBookmarks(Screen* screen) {
    if (!screen)
        return;
    auto* panel = new BookmarksPanel(screen, screen->services());
    // A bookmark brings no text language: the empty string leaves the current one as it is, and
    // the verse is not marked on its page.
    QObject::connect(panel, &BookmarksPanel::chosen, screen, [screen](int chapter, int verse) {
        showVerse(screen, QString(), chapter, verse, false);
    });
    panel->open();
}

// The screen must not be null, as it is used at once; both callers have tested it.
void ToolKeys::showVerse(Screen* screen, const QString& language, int chapter, int verse,
                         bool mark) {
    Services& services = screen->services();
    // The selection is written first because the reading screen, refreshed or newly opened below,
    // takes its place from it.
    services.selection().chapter = uint32_t(chapter);
    services.selection().page =
        uint32_t(QuranPages::verseChapterPage(services.data(), chapter, verse));
    if (!language.isEmpty())
        services.settings().textLanguage = language;
    // The name and the message follow the interface language, which is separate from the text
    // language set above.
    const bool fa = services.settings().language != Language::EN;
    const QString name =
        Quran::chapterName(services.data(), chapter, fa ? Language::FA : Language::EN);
    const QString where = fa ? QStringLiteral("%1، آیهٔ %2").arg(name, plainDigits(verse))
                             : QStringLiteral("%1, verse %2").arg(name).arg(verse);
    Shell* shell = screen->app();
    if (!shell)
        return;
    // Before "::" the compiler considers only namespaces and types, so the enumerator Reading of
    // this class does not get in the way of the namespace.
    if (auto* reading = qobject_cast<Reading::ReadingScreen*>(screen)) {
        // The refresh comes before the mark, so that the verse is sought in the text of its own
        // page and not of the page shown before.
        reading->update();
        if (mark)
            reading->body()->textBoard()->text()->markVerse(verse);
        (new Toast())->display(screen, where);
        return;
    }
    shell->go(ScreenKeys::READING);
    // The verse is named over its page once the reading screen has come alive.
    if (auto* reading = qobject_cast<Reading::ReadingScreen*>(shell->current()))
        QObject::connect(
            reading, &Reading::ReadingScreen::live, reading,
            [reading, where, verse, mark] {
                // This runs at the first live signal only, so a later one does not repeat the mark
                // and the message. The captures are copies, since showVerse() may have returned by
                // then.
                if (mark)
                    reading->body()->textBoard()->text()->markVerse(verse);
                (new Toast())->display(reading, where);
            },
            Qt::SingleShotConnection);
}
