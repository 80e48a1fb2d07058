#pragma once

#include "platform/ZipReader.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

// A read-only ZIP archive over bytes held in memory (libzip, in the I/O module). The archive's
// central directory and entry headers are checked for consistency when it is opened.
class ZipArchive {
public:
    using Entry = ZipReader::Entry;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool open(const QByteArray& bytes);
    QString errorString() const;
    const QVector<Entry>& entries() const;

    // The content of entry `index`; false when it cannot be read, fails its checksum, or does
    // not come out at exactly its declared size.
    bool read(int index, QByteArray* content);

private:
    std::unique_ptr<ZipReader> m_reader;
    QString m_error; // when there is no reader
};
