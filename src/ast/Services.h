#pragma once

#include "ast/AudPlayer.h"

#include <QObject>

// The app's services, made once at start by the entry object and handed to the shell, which
// hands them on to the screens and panels that need them. Each service is a member object
// owned here; nothing of a service lives in static state.
class Services : public QObject {
    Q_OBJECT
public:
    explicit Services(QObject* parent = nullptr);
    ~Services() override;

    // The recitation player, with its recordings' downloader.
    AudPlayer& player() { return m_player; }

private:
    AudPlayer m_player;
};
