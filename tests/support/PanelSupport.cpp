/*
 * Prepares data for panel tests, brings the home screen to a usable state without waiting out its
 * animation, and taps on words inside a text field. Animations are skipped by moving the timeline
 * to its end; tapText turns a place in the text into a scene point by way of the text layout.
 */
#include "PanelSupport.h"

#include "AppHarness.h"

#include "interface/home/HomeScreen.h"
#include "platform/TextField.h"
#include "platform/Timeline.h"
#include "services/DataSet.h"
#include "services/StorageFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace panels {

QByteArray shipped(const QString& name) {
    QFile file(QStringLiteral(MIRVALE_APP_DIR "/dta/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("shipped data file missing: %s", qPrintable(name));
    return file.readAll();
}

QByteArray wordsWithReady(bool r3, bool r4, bool r5) {
    QString xml = QString::fromUtf8(shipped(QStringLiteral("words.xml")));
    const bool flags[] = {r3, r4, r5};
    for (int n = 3; n <= 5; ++n) {
        // The lookahead stops the match at the entry's own closing tag, so an entry without a
        // ready flag doesn't reach into the next one. With n = 4 and r4 false, the word in stn_4's
        // flag becomes "no".
        const QRegularExpression entry(
            QStringLiteral("(<stn_%1>(?:(?!</stn_%1>).)*<ready>)\\w+(</ready>)").arg(n),
            QRegularExpression::DotMatchesEverythingOption);
        xml.replace(entry, QStringLiteral("\\1%1\\2").arg(flags[n - 3] ? "yes" : "no"));
    }
    return xml.toUtf8();
}

void loadHomeTexts(DataSet& data) {
    if (!data.hme.isEmpty())
        return;
    QFile file(StorageFiles::dta(QStringLiteral("pge/hme/txt.xml")));
    if (file.open(QIODevice::ReadOnly))
        data.hme.parse(file.readAll());
}

bool openHome(AppHarness& run) {
    if (!run.start() || !run.waitForScreen(QStringLiteral("hme")))
        return false;
    auto* home = qobject_cast<Home::HomeScreen*>(run.screen());
    if (!home)
        return false;
    QElapsedTimer clock;
    clock.start();
    // Each turn finishes the entry that is running and lets events through, so one that begins
    // late is also cut short.
    while (!home->isLive() && clock.elapsed() < 10000) {
        finishEntry(home);
        QTest::qWait(5);
    }
    return home->isLive();
}

Timeline* entryOf(const QGraphicsObject* panel) {
    if (!panel)
        return nullptr;
    // Only direct children count, so an animation of a nested part is not taken for the panel's
    // own.
    for (Timeline* t : panel->findChildren<Timeline*>(Qt::FindDirectChildrenOnly)) {
        if (!t->isFinished())
            return t;
    }
    return nullptr;
}

bool finishEntry(const QGraphicsObject* panel) {
    Timeline* t = entryOf(panel);
    if (!t)
        return false;
    t->setCurrentTime(t->duration());
    return true;
}

QString visible(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (!isLayoutMark(c))
            out += c;
    }
    return out;
}

bool isLayoutMark(QChar c) {
    return c == QChar(0x2060) || (c >= QChar(0x2066) && c <= QChar(0x2069));
}

bool tapText(TextField* field, const QString& text) {
    // The words as a reader finds them: the marks that only steer the layout are looked past.
    const QString all = field->document()->toPlainText();
    QString shown;
    QList<int> position;
    for (int i = 0; i < all.size(); ++i) {
        if (!isLayoutMark(all.at(i))) {
            shown += all.at(i);
            position << i;
        }
    }
    // Indexes in shown lead back to the document through position: for a mark, A, B and a mark,
    // position holds 1 and 2, so B is found at 1 and lies at 2.
    const qsizetype at = shown.indexOf(text);
    // An empty text would be found at 0, and its last character then looked up at -1.
    if (at < 0 || text.isEmpty() || !field->scene())
        return false;
    const QTextBlock block = field->document()->findBlock(position.at(at));
    const int start = position.at(at) - block.position();
    const int end = position.at(at + text.size() - 1) + 1 - block.position();
    QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(start + 1);
    // The mean of two inner cursor places works in either reading direction. For characters 10 to
    // 14 these are places 11 and 14; for a single character they are its two edges. The words must
    // lie on one line.
    const qreal x = (line.cursorToX(start + 1) + line.cursorToX(end - 1)) / 2;
    const QPointF local = layout->position() + QPointF(x, line.y() + line.height() / 2);
    const QPointF point = field->textItem()->mapToScene(local);
    sendMouse(field->scene(), QEvent::GraphicsSceneMousePress, point);
    sendMouse(field->scene(), QEvent::GraphicsSceneMouseRelease, point);
    return true;
}

OpenedLinks::OpenedLinks() {
    TextField::setLinkOpener([this](const QUrl& url) {
        urls.append(url);
        return true;
    });
}

OpenedLinks::~OpenedLinks() {
    TextField::setLinkOpener(nullptr);
}

} // namespace panels
