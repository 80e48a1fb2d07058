#pragma once

#include "TestSupport.h"

#include <memory>
#include <QPointF>
#include <QString>

class Shell;
class Recitation;
class Startup;
class Node;
class Screen;
class DataSet;
class EntryDurations;
class Selection;
class Services;
class Settings;
class Stage;

// One run of the app in a private storage folder: the entry object started as main() does,
// on fresh services and a fresh shell.
class AppHarness {
public:
    AppHarness();
    ~AppHarness();

    // Starts the entry object and waits until the shell runs; false on a start failure.
    bool start(int timeoutMs = 10000);
    // Waits until the current screen is the one named by key.
    bool waitForScreen(const QString& key, int timeoutMs = 10000);

    TempStorage& storage() { return *m_storage; }
    // The services of this run. Asked for before start(), they are those of the run start()
    // begins; what a test sets in them then is what that run starts with, unless it loads
    // stored values over it.
    Services& services();
    // The entry durations of this run's shell, staged as services() is: set before start(),
    // they are those the run starts with.
    EntryDurations& durations();
    // The data set of the run whose screen is shown.
    static DataSet& shownData();
    // The harness of the run in progress, for checks and helpers that reach its services
    // without holding it; a test fails at once when there is none.
    static AppHarness& current();
    Settings& settings();
    Selection& selection();
    Startup* main() const { return m_main.get(); }
    Shell* app() const;
    Stage* stage() const;
    Screen* screen() const;
    // The current screen of the run that started last and is still alive; null between
    // screens or without a run.
    static Screen* shownScreen();
    // The run's recitation player; null before start().
    Recitation* player() const;

    // A tap on a part of the display tree: press and release at its centre, as a finger would.
    static void tap(Node* part);
    static void press(Node* part);
    static void release(Node* part);

    // Ends this run and starts a new one on the same storage folder, as a relaunch does.
    bool restart(int timeoutMs = 10000);

private:
    static AppHarness* s_current;
    std::unique_ptr<TempStorage> m_storage;
    std::unique_ptr<Startup> m_main;
    bool m_staged = false; // made by services(), not started yet
    static AppHarness* s_latest;
};
