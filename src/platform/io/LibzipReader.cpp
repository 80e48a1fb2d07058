/*
 * Reads ZIP archives from memory through libzip. open() keeps the bytes, has libzip check them and
 * lists the entries up front; read() takes its index check and expected size from that list and
 * unpacks one entry per call. Opening again drops the previous archive first.
 */
#include "platform/io/LibzipReader.h"

#include <sys/stat.h>
#include <zip.h>

LibzipReader::~LibzipReader() {
    close();
}

void LibzipReader::close() {
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_entries.clear();
}

bool LibzipReader::open(const QByteArray& bytes) {
    // Must come before m_bytes is replaced, because the old handle still reads from that buffer.
    close();
    m_bytes = bytes;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays with m_bytes.
    zip_source_t* source =
        zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (!source) {
        m_error = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip) {
        m_error = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        // A failed open leaves the source with the caller; after a successful one it belongs to
        // m_zip.
        zip_source_free(source);
        return false;
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    m_entries.reserve(int(qMin<zip_int64_t>(count, 65536)));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            // The message is copied before close(), which discards the handle it comes from.
            m_error = QStringLiteral("entry %1 cannot be read: ").arg(i) +
                      QString::fromUtf8(zip_strerror(m_zip));
            close();
            return false;
        }
        Entry entry;
        entry.name = QString::fromUtf8(st.name);
        entry.size = st.size > zip_uint64_t(INT64_MAX) ? INT64_MAX : qint64(st.size);
        if (st.valid & ZIP_STAT_COMP_SIZE)
            entry.compressedSize =
                st.comp_size > zip_uint64_t(INT64_MAX) ? INT64_MAX : qint64(st.comp_size);
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 shifted gives 0xA1FF,
        // whose type bits 0xA000 are S_IFLNK.
        if (zip_file_get_external_attributes(m_zip, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX)
            entry.isSymlink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        m_entries.append(entry);
    }
    return true;
}

bool LibzipReader::read(int index, QByteArray* content) {
    content->clear();
    if (!m_zip || index < 0 || index >= m_entries.size()) {
        m_error = QStringLiteral("no entry %1").arg(index);
        return false;
    }
    const qint64 size = m_entries.at(index).size;
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        return false;
    }
    // One byte of room beyond the declared size shows an entry that expands further.
    content->resize(size + 1);
    qint64 got = 0;
    bool ok = true;
    // For 10 declared bytes the buffer holds 11. A longer entry stops the loop at 11 and fails the
    // size test below; an exact one needs a further read that returns 0, and reaching that end is
    // also what makes libzip verify the checksum.
    while (got <= size) {
        const zip_int64_t n =
            zip_fread(file, content->data() + got, zip_uint64_t(content->size() - got));
        if (n < 0) {
            m_error = QString::fromUtf8(zip_file_strerror(file));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    zip_fclose(file);
    if (ok && got != size) {
        m_error = QStringLiteral("content of %1 bytes where %2 were declared").arg(got).arg(size);
        ok = false;
    }
    if (!ok) {
        content->clear();
        return false;
    }
    // Drops the extra byte of room.
    content->resize(size);
    return true;
}
