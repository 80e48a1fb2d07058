#include "platform/FileLoader.h"

#include "platform/Log.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QUrl>

FileLoader::FileLoader(const QString& name, QObject* parent)
    : QObject(parent) {
    setObjectName(name);
}

FileLoader::~FileLoader() = default;

void FileLoader::add(const QString& item, const QString& location, Kind kind) {
    m_items.append({item, location, kind, Fallback(), DEFAULT_MAX_BYTES});
}

void FileLoader::add(const QString& item, const QString& location, Kind kind,
                     const Fallback& fallback) {
    m_items.append({item, location, kind, fallback, DEFAULT_MAX_BYTES});
}

void FileLoader::add(const QString& item, const QString& location, Kind kind,
                     const Fallback& fallback, qint64 maxBytes) {
    m_items.append({item, location, kind, fallback, maxBytes});
}

FileLoader::Result FileLoader::load(const Item& item) {
    Result first = read(item.name, item.location, item.kind, item.maxBytes);
    const Fallback& other = item.fallback;
    if (other.location.isEmpty() || other.location == item.location)
        return first;
    QString reason = first.error;
    if (reason.isEmpty()) {
        reason = shortOf(first, other);
        if (reason.isEmpty())
            return first;
        reason += QStringLiteral(" (") + item.location + QLatin1Char(')');
    }
    Result second = read(item.name, other.location, item.kind, item.maxBytes);
    if (!second.error.isEmpty())
        return first;
    second.fellBack = reason;
    second.fileName = other.name;
    return second;
}

QString FileLoader::shortOf(const Result& r, const Fallback& expected) {
    if (r.pieces.size() < expected.parts)
        return QStringLiteral("%1 parts, fewer than %2").arg(r.pieces.size()).arg(expected.parts);
    if (expected.check)
        return expected.check(r.pieces);
    return QString();
}

FileLoader::Result FileLoader::read(const QString& name, const QString& location, Kind kind,
                                    qint64 maxBytes) {
    Result r;
    r.name = name;
    const QUrl url(location);
    const QString path = url.isLocalFile() ? url.toLocalFile() : location;
    // Only a regular file of a bounded size is read: a device or a pipe in a file's place would
    // hand out bytes without end, or none ever.
    const RegularFile in(path, maxBytes);
    if (!in.isOpen()) {
        r.error = in.error();
        return r;
    }
    const QByteArray bytes = in.bytes();
    if (kind == Xml) {
        QString error;
        if (!r.doc.parse(bytes, &error))
            r.error = error + QStringLiteral(" (") + path + QLatin1Char(')');
    } else if (kind == Pieces || kind == Lines) {
        // Neither "@" nor a line feed is ever part of a longer UTF-8 sequence, so each piece
        // decodes alone, without a copy of the whole text that a split would make.
        const char separator = kind == Pieces ? '@' : '\n';
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = bytes.indexOf(separator, from);
            const qsizetype end = at < 0 ? bytes.size() : at;
            QString piece = QString::fromUtf8(bytes.constData() + from, end - from);
            // Decoding reserves a character per byte; Arabic script needs half of that.
            piece.squeeze();
            r.pieces.append(std::move(piece));
            if (at < 0)
                break;
            from = at + 1;
        }
    } else {
        r.text = QString::fromUtf8(bytes);
        r.text.squeeze();
    }
    return r;
}

// Works once; items added after this call are not in the copied queue and are not read.
void FileLoader::start() {
    if (m_started)
        return;
    m_started = true;
    const QVector<Item> items = m_items;
    // The worker only carries this pointer along; it is tested on the UI thread, where the loader
    // lives.
    QPointer<FileLoader> self(this);
    auto work = [self, items] {
        QVector<Result> results;
        results.reserve(items.size());
        for (const Item& item : items)
            results.append(load(item));
        // Hop back to the UI thread through the application object, which outlives the
        // loader; the loader itself may have been deleted meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, results] {
                if (self)
                    self->finish(results);
            },
            Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start(work);
}

void FileLoader::finish(const QVector<Result>& results) {
    for (const Result& r : results) {
        if (!r.error.isEmpty()) {
            m_failures.insert(r.name, r.error);
            MLOG << "Read ERR! " << r.error;
            continue;
        }
        if (!r.fellBack.isEmpty()) {
            MLOG << "Read ERR! " << r.fellBack;
            MLOG << "Read ERR! the updated " << r.fileName
                 << " is unusable; the shipped copy is read";
        }
        m_texts.insert(r.name, r.text);
        m_pieces.insert(r.name, r.pieces);
        m_docs.insert(r.name, r.doc);
    }
    m_done = true;
    emit completed();
}
