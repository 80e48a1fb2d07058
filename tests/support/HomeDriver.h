#pragma once

#include "AppHarness.h"

#include <QEvent>
#include <QPointF>
#include <QString>

class Node;
class Keypad;
class QGraphicsScene;
namespace Home {
class HomeScreen;
class ChapterList;
} // namespace Home

// Drives the home screen of the current run as a finger would.
namespace HomeDriver {
Home::HomeScreen* home();
Home::ChapterList* list();
Node* part(const QString& name);
// The selector's label text.
QString label();
using ::sendMouse;
// Scrolls row `row` into view, then presses on it and releases `dy` units lower, both in the
// list's own coordinates.
void tapRow(int row, qreal dy = 0);
// Taps a part and waits for its action, which runs 100 ms after the release; with `acts` false,
// waits a while to show that nothing happens.
void tapAndWait(Node* button, bool acts = true);
void tapAndSettle(const QString& name, bool acts = true);
Keypad* keypad();
// Keys by character: digits, 'c' clear, 'k' OK.
void typeOnKeypad(const QString& keys);

// A run on a fresh storage folder whose entries skip their animations; `settings` is the
// stored settings line.
struct Run {
    AppHarness harness;
    explicit Run(const QString& settings = QString());
    bool enter();
};
} // namespace HomeDriver
