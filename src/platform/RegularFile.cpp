/*
 * Opens a path without blocking, checks the type and size of what was opened, and maps its bytes
 * read-only until the object is destroyed. Each failure is kept as a message in m_error, which is
 * what isOpen() tests. An empty file is neither mapped nor an error, so it counts as open with no
 * bytes.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

RegularFile::RegularFile(const QString& path, qint64 maxBytes) {
    // Non-blocking: opening a pipe for reading would otherwise wait for a writer.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        m_error = systemError() + QStringLiteral(" (") + path + QLatin1Char(')');
        return;
    }
    struct stat info {};
    // Asked of the descriptor, not the path, so that the checks hold for the very file that is
    // mapped.
    if (::fstat(fd, &info) != 0) {
        m_error = systemError() + QStringLiteral(" (") + path + QLatin1Char(')');
    } else if (!S_ISREG(info.st_mode)) {
        m_error = QStringLiteral("not a regular file (") + path + QLatin1Char(')');
    } else if (qint64(info.st_size) > maxBytes) {
        m_error = QStringLiteral("%1 bytes, over the limit of %2 (%3)")
                      .arg(qint64(info.st_size))
                      .arg(maxBytes)
                      .arg(path);
    } else if (info.st_size > 0) {
        // Mapped rather than read: the bytes are only decoded, so copying them first is waste.
        void* map = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) {
            m_error = systemError() + QStringLiteral(" (") + path + QLatin1Char(')');
        } else {
            m_map = map;
            m_mapped = qint64(info.st_size);
            // No copy is made: m_bytes points into the map, which stays valid after the descriptor
            // is closed.
            m_bytes = QByteArray::fromRawData(static_cast<const char*>(map), m_mapped);
        }
    }
    ::close(fd);
}

RegularFile::~RegularFile() {
    // Let go before the unmapping, as it points into the map.
    m_bytes.clear();
    if (m_map)
        ::munmap(m_map, size_t(m_mapped));
}

bool RegularFile::isRegular(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}
