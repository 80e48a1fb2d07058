#pragma once

#include <QString>

// The platform the app runs on, one of the names of PlatformNames; empty until detected, and on any
// system other than those four.
class Platform {
public:
    const QString& name() const { return m_name; }
    bool is(const QString& name) const { return m_name == name; }
    // Takes the running system's name; the entry object does so once the start set is loaded.
    void detect();
    // A run on another system, as tests stage one.
    void setName(const QString& name) { m_name = name; }

private:
    QString m_name;
};
