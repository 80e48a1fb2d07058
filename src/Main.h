#pragma once

#include <QObject>

// The entry object: installs a pending data update, loads the start set, then starts the shell.
class Main : public QObject {
    Q_OBJECT
public:
    explicit Main(QObject* parent = nullptr);
    void start();
};
