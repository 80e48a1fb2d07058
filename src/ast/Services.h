#pragma once

#include "ast/LastPosition.h"
#include "ast/Selection.h"
#include "ast/Settings.h"

#include <QObject>

// The app's services, made once at start by the entry object and handed to the shell, which
// hands them on to the screens and panels that need them. Each service is a member object
// owned here; nothing of a service lives in static state.
class Services : public QObject {
    Q_OBJECT
public:
    explicit Services(QObject* parent = nullptr);
    ~Services() override;

    Settings& settings() { return m_settings; }
    Selection& selection() { return m_selection; }
    LastPosition& lastPosition() { return m_lastPosition; }

private:
    Settings m_settings;
    Selection m_selection;
    LastPosition m_lastPosition{m_selection};
};
