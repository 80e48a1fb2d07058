#pragma once

#include "platform/Node.h"

class Ground;
class LoadingCover;
class Screen;
class Services;

// The shell: the root of the visible app. Children from the bottom: the ground, the loading
// cover, then the current screen.
class Shell : public Node {
    Q_OBJECT
public:
    explicit Shell(Services& services);

    Services& services() const { return m_services; }

    void init();
    void addScreen(Screen* screen);
    void removeScreen(Screen* screen);

    // Screen switch as the screens' controls perform it; going back also drops two history
    // entries.
    void go(const QString& key, bool back = false);

    Screen* current() const;
    LoadingCover* loading() const { return m_loading; }
    bool isStarted() const { return m_started; }

    // Writes the last position, then the settings.
    void saveState();
    // The same on quitting (window closed, SIGTERM, SIGINT), skipping files that would not change.
    void saveOnQuit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadState();
    void openHome();
    Services& m_services;
    bool m_homeOpened = false;
    Ground* m_ground = nullptr;
    LoadingCover* m_loading = nullptr;
    bool m_started = false;
};
