#pragma once

#include <memory>
#include <QDir>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

class Startup;
class Node;

// Drives one run of the app per interface language and saves what the window shows as PNGs.
class Shooter {
public:
    Shooter(const QString& outDir, QSize windowSize);
    ~Shooter();

    // One run: fresh storage with the given settings and last-position lines, started like
    // main() does, fetching from the local content server when one runs.
    bool startRun(const QString& settings, const QString& position = QString());
    // Serves the generated content folder on a free loopback port for the runs that follow.
    bool startServer(const QString& contentDir);
    void endRun();

    // Saves the window as <name>.png once the screen has settled.
    void shoot(const QString& name);
    // Taps the named part of the current screen; false when it is missing or hidden.
    bool tap(const QString& path);
    // The named part of the current screen ("ftr/btnOk" walks the tree), or null.
    Node* part(const QString& path) const;
    // Lets animations, loaders and timers run for a while.
    static void settle(int ms);
    bool waitForScreen(const QString& key, int ms = 10000);

    Startup* main() const { return m_main.get(); }
    int shots() const { return m_shots; }

private:
    QDir m_out;
    QSize m_size;
    std::unique_ptr<QTemporaryDir> m_storage;
    std::unique_ptr<Startup> m_main;
    int m_shots = 0;
    QProcess m_server;
    int m_port = 0;
};
