#pragma once

#include <QStringList>
#include <QtGlobal>

// Records what the app writes to its debug log while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    // The lines that report a failed storage write.
    QStringList saveErrors() const;

private:
    QtMessageHandler m_previous = nullptr;
};
