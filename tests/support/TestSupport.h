#pragma once

#include <QString>
#include <QTemporaryDir>

// A private storage folder for one test process: XDG_DATA_HOME points into a temporary folder.
class TempStorage {
public:
    TempStorage();
    QString root() const;
    QString path(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};
