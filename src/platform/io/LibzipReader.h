#pragma once

#include "platform/ZipReader.h"

struct zip;

// ZipReader over libzip. The archive's central directory and entry headers are checked for
// consistency when it is opened.
class LibzipReader : public ZipReader {
public:
    LibzipReader() = default;
    ~LibzipReader() override;
    LibzipReader(const LibzipReader&) = delete;
    LibzipReader& operator=(const LibzipReader&) = delete;

    bool open(const QByteArray& bytes) override;
    QString errorString() const override { return m_error; }
    const QVector<Entry>& entries() const override { return m_entries; }
    bool read(int index, QByteArray* content) override;

private:
    void close();

    QByteArray m_bytes; // libzip reads from this buffer for as long as the archive is open
    zip* m_zip = nullptr;
    QVector<Entry> m_entries;
    QString m_error;
};
