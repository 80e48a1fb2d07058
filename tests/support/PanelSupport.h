#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <QEvent>
#include <QPointF>

class AppHarness;
class DataSet;
class QGraphicsObject;
class QGraphicsScene;
class TextField;
class Timeline;

// Helpers for the tests of the overlay panels.
namespace panels {

// A shipped data file, as bytes.
QByteArray shipped(const QString& name);
// words.xml of the shipped set with the "ready" flags of readers 3, 4 and 5 set as given.
QByteArray wordsWithReady(bool r3, bool r4, bool r5);
// The home texts as the home screen loads them (updated copy first), unless already loaded.
void loadHomeTexts(DataSet& data);

// Starts the app and waits until the home screen takes presses, its entry played to the end.
bool openHome(AppHarness& run);

// The entry animation running on a panel, or null when there is none.
Timeline* entryOf(const QGraphicsObject* panel);
// Plays the running entry animation to its end, as the frame ticks would; false without one.
bool finishEntry(const QGraphicsObject* panel);

using ::sendMouse;
// Whether `c` only steers the layout (bidirectional isolates, the word joiner) and shows nothing.
bool isLayoutMark(QChar c);
// `text` without such marks: what a reader sees.
QString visible(const QString& text);
// A finger on the middle of the shown words `text` of a field; false when they are not shown.
bool tapText(TextField* field, const QString& text);

// Takes the place of the platform's opener for its lifetime and records what it is given.
class OpenedLinks {
public:
    OpenedLinks();
    ~OpenedLinks();
    QList<QUrl> urls;
};

} // namespace panels
