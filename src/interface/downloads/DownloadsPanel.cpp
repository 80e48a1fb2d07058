/*
 * Lets the user pick chapters of one voice and have their recordings kept or removed, and shows
 * how the fetching goes. The panel holds only the voice, the chosen chapters and the last folder
 * message; the state of the recordings is asked from OfflineRecordings at each refresh(). The keys
 * call that object and then refresh() at once, while its signals go through refreshSoon(), which
 * merges bursts into one repaint. build() creates each item that refresh() writes to and therefore
 * calls it last. Voice strings are a two-letter prefix, "ar" or "fa", followed by the reader's id.
 */
#include "interface/downloads/DownloadsPanel.h"

#include "interface/shared/PanelArt.h"
#include "interface/shared/PartServices.h"
#include "platform/FontRegistry.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "services/DataSet.h"
#include "services/Language.h"
#include "services/OfflineRecordings.h"
#include "services/Quran.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QTextDocument>
#include <QTextOption>

namespace {
constexpr qreal LEFT = 60;
constexpr qreal WIDTH = 480;
constexpr QRectF VOICE_BOX{LEFT, 156, WIDTH, 52};
constexpr QRectF LIST_BOX{LEFT, 214, WIDTH, 360};
// Three keys and two gaps fill the list's width exactly: 3 * 150 + 2 * 15 = 480. Changing one of
// these values means adjusting the others.
constexpr qreal KEY_W = 150;
constexpr qreal KEY_H = 48;
constexpr qreal KEY_GAP = 15;
const QColor MARKER{0xe9, 0xd0, 0x8c, 150};
const QColor LINE{0x0f, 0x3d, 0x3a, 60};
const QString FA_FACE = QStringLiteral("B Homa");
const QString FA_KEY_FACE = QStringLiteral("B Titr");
const QString EN_FACE = QStringLiteral("Franklin Gothic Medium");
} // namespace

DownloadsPanel::DownloadsPanel(Node* stg)
    : Panel(QStringLiteral("dwn"), stg) {
    // The direction is fixed for the life of the panel and must be known before build(), since the
    // texts, fonts and positions made there depend on it.
    m_rtl = settingsOf(stg).language != Language::EN;
    const Settings& settings = settingsOf(stg);
    // The panel starts with the voice that belongs to the current text language; switchVoice()
    // moves to the other kind.
    m_voice = settings.textLanguage == QLatin1String("ar")
                  ? QStringLiteral("ar") + settings.reciter
                  : QStringLiteral("fa") + settings.persianReader;
    // A single-shot timer fires once per start, so a repaint happens only after a signal has asked
    // for it.
    m_repaint.setSingleShot(true);
    m_repaint.setInterval(REPAINT_MS);
    connect(&m_repaint, &QTimer::timeout, this, &DownloadsPanel::refresh);
    build();
}

// Callers pass the Persian text first and the English second; swapped arguments would compile and
// show the wrong language.
QString DownloadsPanel::say(const QString& fa, const QString& en) const {
    return m_rtl ? fa : en;
}

// The app writes Western digits in both interface languages.
QString DownloadsPanel::megabytes(qint64 bytes) const {
    // Short recordings take less than a megabyte: kilobytes keep them from reading as nothing.
    if (bytes > 0 && bytes < 1024 * 1024) {
        // Adding 1023 rounds up, so a single byte reads as 1 kB and 1536 bytes as 2 kB.
        const QString figure = QString::number((bytes + 1023) / 1024);
        return say(figure + QStringLiteral(" کیلوبایت"), figure + QStringLiteral(" kB"));
    }
    // Zero bytes also come here and read as 0.0; 1572864 bytes read as 1.5.
    const double mb = double(bytes) / (1024.0 * 1024.0);
    const QString figure = QString::number(mb, 'f', 1);
    return say(figure + QStringLiteral(" مگابایت"), figure + QStringLiteral(" MB"));
}

// Reflects a box within a width of 600, keeping its own width: x = 60 and width 150 give 600 - 60
// - 150 = 390 in Persian. In English x is returned unchanged.
qreal DownloadsPanel::mirrored(qreal x, qreal width) const {
    return m_rtl ? 600 - x - width : x;
}

// The object is looked up through the stage at each call, so the panel must still be on a stage
// whenever one of its actions runs.
OfflineRecordings& DownloadsPanel::offline() const {
    return servicesOf(stage()).offline();
}

QGraphicsTextItem* DownloadsPanel::addLine(QGraphicsItem* parent, QRectF box, qreal size,
                                           Qt::Alignment align, const QColor& colour) {
    auto* item = new QGraphicsTextItem(parent);
    item->setFont(FontRegistry::font(m_rtl ? FA_FACE : EN_FACE, size));
    item->setDefaultTextColor(colour);
    // A QTextDocument has a margin of its own by default, which would shift the text from the
    // position computed below.
    item->document()->setDocumentMargin(0);
    QTextOption option(align);
    option.setTextDirection(m_rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    item->document()->setDefaultTextOption(option);
    // Alignment in a QGraphicsTextItem has no effect until the text has a width.
    item->setTextWidth(box.width());
    // The text ignores mouse buttons, so a press on it reaches the item beneath, which for a row
    // is the node that carries the press action.
    item->setAcceptedMouseButtons(Qt::NoButton);
    // The line height is estimated as 1.45 times the font size, not measured. In a box 30 high,
    // size 20 gives (30 - 29) / 2 = 0.5 from the top. Callers may change x afterwards but should
    // keep this y.
    item->setPos(box.left(), box.top() + (box.height() - size * 1.45) / 2);
    return item;
}

// Both captions may be empty, as for the voice and pause keys, whose captions refresh() sets
// according to the current state.
Node* DownloadsPanel::addKey(const QString& name, QRectF box, const QString& fa, const QString& en,
                             std::function<void()> action) {
    Node* key = add(new Node(), name, box.topLeft());
    key->setSize(box.size());
    PanelArt::art(key, QStringLiteral("abt_btn.svg"), box.size());
    setKeyCaption(key, fa, en);
    auto* press = new PressAction(key, std::move(action));
    press->setShrinkLook(true, 0.92);
    addPress(press);
    return key;
}

void DownloadsPanel::setKeyCaption(Node* key, const QString& fa, const QString& en) {
    // childItems() returns its own list, so deleting a child, which also removes it from the key,
    // does not disturb this loop.
    for (QGraphicsItem* child : key->childItems()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(child))
            delete text;
    }
    // The box is taken from the key's size, so the wide voice key and the small ones share this
    // code: a key of 150 by 48 gets a caption box of 134 by 46.
    const QRectF box(8, 0, key->size().width() - 16, key->size().height() - 2);
    PanelArt::label(key, say(fa, en), m_rtl ? FA_KEY_FACE : EN_FACE, m_rtl ? 22 : 20,
                    PanelArt::GOLD, box, m_rtl);
}

void DownloadsPanel::build() {
    const PanelArt::Frame frame = PanelArt::frame(
        this, QStringLiteral("دریافت تلاوت‌ها"), QStringLiteral("Downloads"));
    frame.header->setState(m_rtl ? QStringLiteral("fa") : QStringLiteral("en"));

    m_voiceKey = addKey(QStringLiteral("btnVce"), VOICE_BOX, QString(), QString(),
                        [this] { switchVoice(); });

    m_scroller = new ScrollArea(LIST_BOX.size(), Qt::Vertical, this);
    m_scroller->setObjectName(QStringLiteral("scroller"));
    m_scroller->setPos(LIST_BOX.topLeft());
    addScroller(m_scroller);
    // The scroller must exist by now, because buildRows() ends by giving it the content.
    buildRows();

    m_progress = addLine(this, {LEFT, 580, WIDTH, 30}, 20, Qt::AlignHCenter, PanelArt::TEAL);
    m_progress->setObjectName(QStringLiteral("txtPrg"));
    m_bar = new QGraphicsRectItem(QRectF(0, 0, WIDTH, 12), this);
    m_bar->setPos(LEFT, 614);
    m_bar->setPen(QPen(PanelArt::TEAL, 1));
    m_bar->setBrush(PanelArt::PAPER);
    // The fill is a child of the bar, so its rectangle is measured from the bar's left edge and
    // refresh() needs no panel coordinates.
    m_barFill = new QGraphicsRectItem(QRectF(0, 0, 0, 12), m_bar);
    m_barFill->setPen(Qt::NoPen);
    m_barFill->setBrush(PanelArt::TEAL);
    m_storage = addLine(this, {LEFT, 630, WIDTH, 30}, 19, Qt::AlignHCenter, PanelArt::INK);
    m_storage->setObjectName(QStringLiteral("txtSto"));

    // Columns 0, 1 and 2 start at 60, 225 and 390 in English; in Persian they start at 390, 225
    // and 60, so column 0 is where reading begins in both.
    auto rowKey = [this](int column, qreal top) {
        const qreal x = LEFT + column * (KEY_W + KEY_GAP);
        return QRectF(mirrored(x, KEY_W), top, KEY_W, KEY_H);
    };
    addKey(QStringLiteral("btnKep"), rowKey(0, 666), QStringLiteral("نگه‌داشتن"),
           QStringLiteral("Keep chosen"), [this] { keepChosen(); });
    addKey(QStringLiteral("btnAll"), rowKey(1, 666), QStringLiteral("همهٔ قرآن"),
           QStringLiteral("Whole Quran"), [this] { keepAll(); });
    addKey(QStringLiteral("btnDel"), rowKey(2, 666), QStringLiteral("حذف انتخاب‌شده"),
           QStringLiteral("Remove chosen"), [this] { removeChosen(); });
    m_pauseKey = addKey(QStringLiteral("btnPse"), rowKey(0, 720), QString(), QString(),
                        [this] { pauseOrResume(); });
    addKey(QStringLiteral("btnCnl"), rowKey(1, 720), QStringLiteral("لغو"),
           QStringLiteral("Cancel"), [this] { cancel(); });
    addKey(QStringLiteral("btnDlv"), rowKey(2, 720), QStringLiteral("حذف این صدا"),
           QStringLiteral("Remove voice"), [this] { removeVoice(); });

    // The own folder: a path typed in, taken with the key beside it.
    const QRectF entryBox(mirrored(LEFT, 2 * KEY_W + KEY_GAP), 774, 2 * KEY_W + KEY_GAP, 40);
    auto* frameRect = new QGraphicsRectItem(QRectF(QPointF(0, 0), entryBox.size()), this);
    frameRect->setPos(entryBox.topLeft());
    frameRect->setPen(QPen(PanelArt::TEAL, 1.5));
    frameRect->setBrush(QColor(0xff, 0xfb, 0xf0));
    auto* entry = new QGraphicsTextItem(frameRect);
    entry->setObjectName(QStringLiteral("txtDir"));
    entry->setFont(FontRegistry::font(EN_FACE, 17));
    entry->setDefaultTextColor(PanelArt::INK);
    // A QGraphicsTextItem cannot be edited by default; this flag is what lets a path be typed.
    entry->setTextInteractionFlags(Qt::TextEditorInteraction);
    entry->setTextWidth(entryBox.width() - 12);
    entry->setPos(6, 8);
    // Shows the folder already set for the voice, so pressing the key beside it without typing
    // offers the same path again.
    entry->setPlainText(offline().ownFolder(m_voice));
    m_folderEntry = entry;
    // The key takes the third column: x = 390 in English, with the entry from 60 to 375, and x =
    // 60 in Persian, with the entry from 225 to 540.
    addKey(QStringLiteral("btnOwn"),
           QRectF(mirrored(LEFT + 2 * (KEY_W + KEY_GAP), KEY_W), 770, KEY_W, KEY_H),
           QStringLiteral("پوشهٔ خودم"), QStringLiteral("Own folder"), [this] { useFolder(); });
    m_folder = addLine(this, {LEFT, 816, WIDTH, 26}, 16, Qt::AlignHCenter, PanelArt::TITLE);
    m_folder->setObjectName(QStringLiteral("txtOwn"));

    Node* ok = PanelArt::okKey(this);
    // OK is wired to close() so that a waiting repaint is stopped and closed() is reported.
    auto* press = new PressAction(ok, [this] { close(); });
    press->setShrinkLook(true, 0.92);
    addPress(press);

    OfflineRecordings& kept = offline();
    // Five signals share one slot because refresh() reads the full state again and needs nothing
    // from their arguments. With the panel as receiver, Qt drops the connections when it is
    // destroyed.
    connect(&kept, &OfflineRecordings::progressed, this, &DownloadsPanel::refreshSoon);
    connect(&kept, &OfflineRecordings::changed, this, &DownloadsPanel::refreshSoon);
    connect(&kept, &OfflineRecordings::done, this, &DownloadsPanel::refreshSoon);
    connect(&kept, &OfflineRecordings::pageFailed, this, &DownloadsPanel::refreshSoon);
    connect(&kept, &OfflineRecordings::diskFull, this, &DownloadsPanel::refreshSoon);
    // Fills in the captions and lines left empty above, so the panel is complete before the first
    // signal arrives.
    refresh();
}

void DownloadsPanel::buildRows() {
    auto* content = new Node();
    content->setObjectName(QStringLiteral("rows"));
    // The full height is known beforehand because there is one row for each chapter, with or
    // without recordings.
    content->setSize({WIDTH, CHAPTERS * ROW_HEIGHT});
    const DataSet& data = servicesOf(stage()).data();
    const QString language = m_rtl ? Language::FA : Language::EN;
    for (int chapter = 1; chapter <= CHAPTERS; ++chapter) {
        Row row;
        // Chapters count from 1 and m_rows from 0, hence the "chapter - 1" here and wherever a row
        // is looked up.
        row.node = content->add(new Node(), QStringLiteral("chp%1").arg(chapter),
                                {0, (chapter - 1) * ROW_HEIGHT});
        row.node->setSize({WIDTH, ROW_HEIGHT});
        // The marker is created before the texts, and sibling items of equal z value are drawn in
        // the order of creation, so the highlight stays behind the words.
        row.marker = new QGraphicsRectItem(QRectF(2, 2, WIDTH - 4, ROW_HEIGHT - 4), row.node);
        row.marker->setPen(Qt::NoPen);
        row.marker->setBrush(MARKER);
        row.marker->setVisible(false);
        auto* rule = new QGraphicsRectItem(QRectF(10, ROW_HEIGHT - 1, WIDTH - 20, 1), row.node);
        rule->setPen(Qt::NoPen);
        rule->setBrush(LINE);
        row.number =
            addLine(row.node, {0, 0, 56, ROW_HEIGHT}, 22, Qt::AlignHCenter, PanelArt::TITLE);
        // addLine() has already centred the line vertically, so only x is replaced: 0 in English,
        // 480 - 56 = 424 in Persian.
        row.number->setPos(m_rtl ? WIDTH - 56 : 0, row.number->y());
        row.number->setPlainText(QString::number(chapter));
        // Qt swaps left and right alignment for right-to-left text; AlignAbsolute stops that, so
        // the side given here is the side on the screen.
        row.name =
            addLine(row.node, {0, 0, 230, ROW_HEIGHT}, 22,
                    Qt::AlignAbsolute | (m_rtl ? Qt::AlignRight : Qt::AlignLeft), PanelArt::TEAL);
        // Name and state must not overlap. In English the name covers 56 to 286 and the state 290
        // to 470; in Persian the state covers 10 to 190 and the name 194 to 424, where the number
        // begins.
        row.name->setPos(m_rtl ? WIDTH - 56 - 230 : 56, row.name->y());
        row.name->setPlainText(Quran::chapterName(data, chapter, language));
        row.held =
            addLine(row.node, {0, 0, 180, ROW_HEIGHT}, 18,
                    Qt::AlignAbsolute | (m_rtl ? Qt::AlignLeft : Qt::AlignRight), PanelArt::INK);
        row.held->setPos(m_rtl ? 10 : WIDTH - 190, row.held->y());
        addPress(new PressAction(row.node, [this, chapter] { choose(chapter); }));
        m_rows << row;
    }
    m_scroller->setContent(content);
}

void DownloadsPanel::close() {
    // Cancels a repaint that is still waiting, so it does not run once the panel has begun to
    // leave.
    m_repaint.stop();
    leave();
    emit closed();
}

void DownloadsPanel::switchVoice() {
    const Settings& settings = settingsOf(stage());
    // The reader is taken from the settings at each switch, so coming back to a kind of voice uses
    // the reader set at that time.
    m_voice = m_voice.startsWith(QLatin1String("fa"))
                  ? QStringLiteral("ar") + settings.reciter
                  : QStringLiteral("fa") + settings.persianReader;
    m_chosen.clear();
    // The typed path and the last message belong to the previous voice, so the entry takes the new
    // voice's folder and the message goes.
    m_folderEntry->setPlainText(offline().ownFolder(m_voice));
    m_folderResult.clear();
    refresh();
}

void DownloadsPanel::choose(int chapter) {
    // remove() tells whether the chapter was in the set, so one call both tests and deselects; a
    // chapter not found is added. The marker is then set from the set itself. The chapter must lie
    // between 1 and CHAPTERS, as the row index is not checked.
    if (!m_chosen.remove(chapter))
        m_chosen.insert(chapter);
    m_rows[chapter - 1].marker->setVisible(m_chosen.contains(chapter));
}

void DownloadsPanel::keepChosen() {
    if (m_chosen.isEmpty())
        return;
    QList<int> chapters(m_chosen.cbegin(), m_chosen.cend());
    // A QSet has no fixed order, so the chapters are sorted before the request: a choice of 36 and
    // then 2 is passed on as 2, 36.
    std::sort(chapters.begin(), chapters.end());
    offline().keep(m_voice, chapters);
    m_chosen.clear();
    for (const Row& row : std::as_const(m_rows))
        row.marker->setVisible(false);
    refresh();
}

void DownloadsPanel::keepAll() {
    // The list holds the single value 0, which is no row's chapter number, as rows start at 1. The
    // chosen chapters stay chosen.
    offline().keep(m_voice, {0});
    refresh();
}

void DownloadsPanel::removeChosen() {
    for (int chapter : std::as_const(m_chosen)) {
        offline().removeChapter(m_voice, chapter);
        m_rows[chapter - 1].marker->setVisible(false);
    }
    // The set is emptied after the loop, not inside it, because changing it would invalidate the
    // iteration. With nothing chosen the loop does nothing and only the repaint follows.
    m_chosen.clear();
    refresh();
}

void DownloadsPanel::removeVoice() {
    // Acts on the voice on show as a whole, whichever chapters are chosen.
    offline().removeVoice(m_voice);
    refresh();
}

void DownloadsPanel::pauseOrResume() {
    // The same condition picks the key's caption in refresh(). The two must change together, or
    // the key would say one thing and do the other.
    if (offline().isPaused() || offline().isStoppedByDisk())
        offline().resume();
    else
        offline().pause();
    refresh();
}

void DownloadsPanel::cancel() {
    // Takes no voice, unlike keeping and removing, so the request is not limited to the voice on
    // show.
    offline().cancel();
    refresh();
}

void DownloadsPanel::useFolder() {
    // Spaces around the path are dropped, so an entry of blanks counts as empty and clears the
    // voice's own folder.
    const QString path = m_folderEntry->toPlainText().trimmed();
    if (path.isEmpty()) {
        offline().clearOwnFolder(m_voice);
        m_folderResult =
            say(QStringLiteral("پوشهٔ خود برداشته شد"), QStringLiteral("Own folder no longer used"));
    } else {
        QString why;
        // The reason in `why` is shown only when the folder is refused. The message stays through
        // later repaints until the next attempt or a change of voice.
        if (offline().setOwnFolder(m_voice, path, &why))
            m_folderResult = say(QStringLiteral("این پوشه منبع این صداست"),
                                 QStringLiteral("This folder is now the voice's source"));
        else
            m_folderResult =
                say(QStringLiteral("پوشه پذیرفته نشد: "), QStringLiteral("Folder not taken: ")) +
                why;
    }
    refresh();
}

void DownloadsPanel::refreshSoon() {
    // A running timer is left alone. Restarting it at each signal would push the repaint back for
    // as long as signals keep arriving; this way it comes one interval after the first of them.
    if (!m_repaint.isActive())
        m_repaint.start();
}

// Reads the items on the screen, not the recordings, so the text is that of the last refresh() and
// may lag behind while a repaint is waiting. The three getters below work the same way.
QString DownloadsPanel::rowText(int chapter) const {
    const Row& row = m_rows.at(chapter - 1);
    return row.number->toPlainText() + QLatin1Char(' ') + row.name->toPlainText() +
           QStringLiteral(": ") + row.held->toPlainText();
}

QString DownloadsPanel::progressText() const {
    return m_progress->toPlainText();
}

QString DownloadsPanel::storageText() const {
    return m_storage->toPlainText();
}

QString DownloadsPanel::folderText() const {
    return m_folder->toPlainText();
}

void DownloadsPanel::refresh() {
    ++m_repaints;
    OfflineRecordings& kept = offline();
    const DataSet& data = servicesOf(stage()).data();
    const bool arabic = m_voice.startsWith(QLatin1String("ar"));
    // Drops the two-letter prefix and leaves the reader's id, which picks the entry of that reader
    // in the data.
    const QString n = m_voice.mid(2);
    const QString voiceName =
        data.words.text(QStringLiteral("stn/%1/stn_%2/%3")
                            .arg(arabic ? QStringLiteral("stnQry") : QStringLiteral("stnFar"), n,
                                 m_rtl ? QStringLiteral("fa") : QStringLiteral("en")));
    if (arabic)
        setKeyCaption(m_voiceKey, QStringLiteral("قرائت عربی: ") + voiceName,
                      QStringLiteral("Arabic: ") + voiceName);
    else
        setKeyCaption(m_voiceKey, QStringLiteral("روخوانی فارسی: ") + voiceName,
                      QStringLiteral("Persian: ") + voiceName);

    for (int chapter = 1; chapter <= CHAPTERS; ++chapter) {
        QString held;
        switch (kept.chapterHeld(m_voice, chapter)) {
        case OfflineRecordings::Held::Whole:
            held = say(QStringLiteral("نگه‌داشته"), QStringLiteral("kept"));
            break;
        case OfflineRecordings::Held::Partly:
            held = say(QStringLiteral("%1 صفحه نگه‌داشته"),
                       QStringLiteral("%1 pages kept"))
                       .arg(QString::number(kept.keptPages(m_voice, chapter)));
            break;
        case OfflineRecordings::Held::None:
            held = say(QStringLiteral("نگه‌داشته نیست"), QStringLiteral("not kept"));
            break;
        }
        QGraphicsTextItem* text = m_rows[chapter - 1].held;
        // Setting a text lays it out again even when it is the same, so rows whose state has not
        // changed are skipped.
        if (text->toPlainText() != held)
            text->setPlainText(held);
    }

    // The progress is taken once, so the line, the bar and the storage figure below come from the
    // same reading.
    const OfflineRecordings::Progress progress = kept.progress();
    QString line;
    if (progress.pagesTotal == 0) {
        line = say(QStringLiteral("چیزی در حال دریافت نیست"), QStringLiteral("Nothing to fetch"));
    } else {
        line = say(QStringLiteral("صفحه‌ها: %1 از %2 · %3 دریافت شد"),
                   QStringLiteral("Pages: %1 of %2 · %3 fetched"))
                   .arg(QString::number(progress.pagesKept), QString::number(progress.pagesTotal),
                        megabytes(progress.bytesFetched));
        // Failed pages are mentioned only when there are some, so the usual line stays short.
        if (progress.pagesFailed > 0)
            line += say(QStringLiteral(" · %1 ناموفق"), QStringLiteral(" · %1 failed"))
                        .arg(QString::number(progress.pagesFailed));
    }
    // A full disk replaces the whole line and is tested before the pause, which merely adds to it.
    // The pause is shown only while pages are still to come, so a finished job does not read as
    // paused.
    if (kept.isStoppedByDisk())
        line = say(QStringLiteral("حافظه پر است؛ دریافت ایستاد"),
                   QStringLiteral("Storage is full; fetching stopped"));
    else if (kept.isPaused() && progress.pagesTotal > progress.pagesKept)
        line += say(QStringLiteral(" · مکث"), QStringLiteral(" · paused"));
    m_progress->setPlainText(line);
    // The test for a total above zero avoids a division by zero when nothing is being fetched.
    m_barShare = progress.pagesTotal > 0 ? qreal(progress.pagesKept) / progress.pagesTotal : 0;
    // The bar fills from the side where reading begins. At 30 of 120 pages the share is 0.25 and
    // the fill 120 wide, starting at 0 in English and at 480 * 0.75 = 360 in Persian.
    m_barFill->setRect(QRectF(m_rtl ? WIDTH * (1 - m_barShare) : 0, 0, WIDTH * m_barShare, 12));
    m_storage->setPlainText(say(QStringLiteral("تلاوت‌های نگه‌داشته: %1"),
                                QStringLiteral("Kept recordings: %1"))
                                .arg(megabytes(progress.bytesKept)));
    // A stop by a full disk counts as a pause here, so the key offers to resume in both cases.
    const bool paused = kept.isPaused() || kept.isStoppedByDisk();
    setKeyCaption(m_pauseKey, paused ? QStringLiteral("ادامه") : QStringLiteral("مکث"),
                  paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    m_folder->setPlainText(m_folderResult);
}
