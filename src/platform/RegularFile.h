#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file that is a regular file of a bounded size, held while this object lives.
// Anything else found under the name (a device, a pipe, a socket, a folder, or a link to one of
// them) is refused without being read, and without blocking: a pipe with no writer or a device
// would otherwise hold the reading thread for good, or hand it bytes without end.
class RegularFile {
public:
    RegularFile(const QString& path, qint64 maxBytes);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return m_error.isEmpty(); }
    // Why the file was refused or could not be read.
    QString error() const { return m_error; }
    // The whole file; valid while this object lives.
    QByteArray bytes() const { return m_bytes; }

    // Whether `path` names a regular file, a link to one included; false for what is missing.
    static bool isRegular(const QString& path);

private:
    QString m_error;
    QByteArray m_bytes;
    void* m_map = nullptr;
    qint64 m_mapped = 0;
};
