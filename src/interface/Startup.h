#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class FileLoader;
class Shell;
class Services;
class Stage;

// The entry object: installs a data update that an earlier run downloaded, loads the start set
// of data files, detects the platform, measures the screen and starts the shell.
class Startup : public QObject {
    Q_OBJECT
public:
    explicit Startup(QObject* parent = nullptr);
    ~Startup() override;

    // The whole run of the app as the executable makes it: the application object, the entry
    // object and the event loop, then stop() before anything goes. `prepare` sees the entry
    // object before it starts. The exit status.
    static int run(int& argc, char** argv, const std::function<void(Startup&)>& prepare = {});

    // Runs the start sequence once; the window shows when the shell starts.
    void start();
    // Ends what runs beside the event loop, however the run is ended: playback, decoding and
    // downloads stop and let go of their objects while the shell, the application object and
    // the I/O modules they use are all still there.
    void stop();

    Stage* stage() const { return m_stage; }
    Shell* app() const { return m_app; }
    Services* services() const { return m_services; }
    // The start set could not be read: names the files; the app shows a message instead.
    QStringList startFailures() const { return m_failures; }

signals:
    void started();
    void startFailed(const QStringList& files);

private:
    void installPendingUpdate();
    void loadStartFiles();
    void dataLoaded();
    void setData();
    void showApp();
    void showStartFailure();
    void showWindow();

    Services* m_services = nullptr;
    Stage* m_stage = nullptr;
    Shell* m_app = nullptr;
    FileLoader* m_loader = nullptr;
    QStringList m_failures;
    bool m_ran = false;
};
