#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

struct zip;

// A read-only ZIP archive over bytes held in memory (libzip). The archive's central directory
// and entry headers are checked for consistency when it is opened.
class ZipArchive {
public:
    struct Entry {
        QString name;
        qint64 size = 0; // uncompressed, as the archive declares it
        bool isSymlink = false;
    };

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool open(const QByteArray& bytes);
    QString errorString() const { return m_error; }
    const QVector<Entry>& entries() const { return m_entries; }

    // The content of entry `index`; false when it cannot be read, fails its checksum, or does
    // not come out at exactly its declared size.
    bool read(int index, QByteArray* content);

private:
    void close();

    QByteArray m_bytes; // libzip reads from this buffer for as long as the archive is open
    zip* m_zip = nullptr;
    QVector<Entry> m_entries;
    QString m_error;
};
