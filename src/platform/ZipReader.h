#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A read-only ZIP archive over bytes held in memory, as the I/O module provides it (see IoModule
// and ZipArchive).
class ZipReader {
public:
    struct Entry {
        QString name;
        qint64 size = 0;           // uncompressed, as the archive declares it
        qint64 compressedSize = 0; // as stored in the archive
        bool isSymlink = false;
    };

    virtual ~ZipReader() = default;

    virtual bool open(const QByteArray& bytes) = 0;
    virtual QString errorString() const = 0;
    virtual const QVector<Entry>& entries() const = 0;
    virtual bool read(int index, QByteArray* content) = 0;
};
