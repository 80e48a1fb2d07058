#pragma once

#include "interface/shared/EntryDurations.h"
#include "interface/shell/BackHistory.h"
#include "platform/Node.h"

#include <QPointer>

#include <functional>

class Ground;
class KeyFocus;
class LoadingCover;
class QKeyEvent;
class Screen;
class Services;

// The shell: the root of the visible app. Children from the bottom: the ground, the loading
// cover, then the current screen, and the focus ring over all.
class Shell : public Node {
    Q_OBJECT
public:
    explicit Shell(Services& services);

    Services& services() const { return m_services; }

    // How screens are made by key and how keys act on a screen: handed in by the entry object,
    // so that the shell knows none of the screens it shows.
    using ScreenMaker = std::function<Screen*(const QString& key, Services& services)>;
    using KeyHandler = std::function<bool(Screen* screen, const QKeyEvent* event)>;
    void setScreenMaker(ScreenMaker maker) { m_screenMaker = std::move(maker); }
    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }

    void init();
    void addScreen(Screen* screen);
    void removeScreen(Screen* screen);

    // Screen switch as the screens' controls perform it; going back also drops two history
    // entries.
    void go(const QString& key, bool back = false);

    Screen* current() const;
    LoadingCover* loading() const { return m_loading; }
    bool isStarted() const { return m_started; }

    // The entries' lengths in this run.
    EntryDurations& durations() { return m_durations; }
    // The screens shown since the last home screen.
    const BackHistory& history() const { return m_history; }

    // The keyboard's focus: the control Enter presses, while it is shown in the top layer.
    Node* keyFocus() const;
    void setKeyFocus(QGraphicsObject* control, int row = 0);
    KeyFocus& focus() { return *m_focus; }

    // Writes the last position, then the settings.
    void saveState();
    // The same on quitting (window closed, SIGTERM, SIGINT), skipping files that would not change.
    void saveOnQuit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Screen* make(const QString& key);
    ScreenMaker m_screenMaker;
    KeyHandler m_keyHandler;
    void loadState();
    void openHome();
    Services& m_services;
    bool m_homeOpened = false;
    Ground* m_ground = nullptr;
    LoadingCover* m_loading = nullptr;
    bool m_started = false;
    EntryDurations m_durations;
    BackHistory m_history;
    KeyFocus* m_focus = nullptr;
};
