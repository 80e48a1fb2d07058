#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a normal application quit, so that the quit path saves the
// state as a closed window does.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers once; the returned object reports each signal before the quit.
    static QuitSignals* install();

signals:
    void received();

private:
    explicit QuitSignals(QObject* parent);
    void readSignal();
    QSocketNotifier* m_notifier = nullptr;
};
