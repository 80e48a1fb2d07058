#pragma once

#include "TestSupport.h"

#include <memory>
#include <QPointF>
#include <QString>

class App;
class AudPlayer;
class Main;
class Node;
class Screen;
class Stage;

// One run of the app in a private storage folder: the entry object started as main() does,
// with every shared service back at its start state first.
class AppHarness {
public:
    AppHarness();
    ~AppHarness();

    // Starts the entry object and waits until the shell runs; false on a start failure.
    bool start(int timeoutMs = 10000);
    // Waits until the current screen is the one named by key.
    bool waitForScreen(const QString& key, int timeoutMs = 10000);

    TempStorage& storage() { return *m_storage; }
    Main* main() const { return m_main.get(); }
    App* app() const;
    Stage* stage() const;
    Screen* screen() const;
    // The run's recitation player; null before start().
    AudPlayer* player() const;

    // A tap on a part of the display tree: press and release at its centre, as a finger would.
    static void tap(Node* part);
    static void press(Node* part);
    static void release(Node* part);

    // Ends this run and starts a new one on the same storage folder, as a relaunch does.
    bool restart(int timeoutMs = 10000);

private:
    static void resetServices();
    std::unique_ptr<TempStorage> m_storage;
    std::unique_ptr<Main> m_main;
};
