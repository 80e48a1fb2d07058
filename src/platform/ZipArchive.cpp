/*
 * Forwards to a ZipReader that the I/O module makes on the first open() and later calls reuse.
 * Without one, entries() is empty and read() fails with its message in m_error.
 */
#include "platform/ZipArchive.h"

#include "platform/IoModule.h"

ZipArchive::~ZipArchive() = default;

bool ZipArchive::open(const QByteArray& bytes) {
    if (!m_reader) {
        if (const IoModule::Factories* io = IoModule::factories(IoModule::Zip))
            m_reader.reset(io->zip());
    }
    // m_reader stays null here, so the next open() asks the module again.
    if (!m_reader) {
        m_error = QStringLiteral("no archive reader: ") + IoModule::error(IoModule::Zip);
        return false;
    }
    return m_reader->open(bytes);
}

QString ZipArchive::errorString() const {
    return m_reader ? m_reader->errorString() : m_error;
}

const QVector<ZipArchive::Entry>& ZipArchive::entries() const {
    static const QVector<Entry> none;
    return m_reader ? m_reader->entries() : none;
}

bool ZipArchive::read(int index, QByteArray* content) {
    if (m_reader)
        return m_reader->read(index, content);
    content->clear();
    m_error = QStringLiteral("no entry %1").arg(index);
    return false;
}
