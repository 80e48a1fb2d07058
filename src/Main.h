#pragma once

#include <QObject>
#include <QPointer>

class FileLoader;
class App;
class Stage;

// The entry object: installs a data update that an earlier run downloaded, loads the start set
// of data files, detects the platform, measures the screen and starts the shell.
class Main : public QObject {
    Q_OBJECT
public:
    explicit Main(QObject* parent = nullptr);
    ~Main() override;

    // Runs the start sequence once; the window shows when the shell starts.
    void start();

    Stage* stage() const { return m_stage; }
    App* app() const { return m_app; }
    // The start set could not be read: names the files; the app shows a message instead.
    QStringList startFailures() const { return m_failures; }

signals:
    void started();
    void startFailed(const QStringList& files);

private:
    void updDta();
    void loadInitFiles();
    void dataLoaded();
    void setData();
    void showApp();
    void showStartFailure();
    void showWindow();

    Stage* m_stage = nullptr;
    App* m_app = nullptr;
    FileLoader* m_loader = nullptr;
    QStringList m_failures;
    bool m_ran = false;
};
