#include "ast/Fil.h"

#include "platform/Log.h"
#include "platform/Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>

QString Fil::s1;
QString Fil::s2;

QString Fil::abs(const QString& path) {
    return QDir::isAbsolutePath(path) ? path : Storage::path(path);
}

void Fil::init() {
    s1 = Storage::path(QStringLiteral("s1.mp3"));
    s2 = Storage::path(QStringLiteral("s2.mp3"));
}

bool Fil::writeBytes(const QString& path, const QByteArray& bytes) {
    const QString file = abs(path);
    if (!QDir().mkpath(QFileInfo(file).path())) {
        MLOG << "Save ERR! "
             << "cannot create the folder of " << file;
        return false;
    }
    // QSaveFile: a crash mid-write leaves the old content, never a truncated file.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        MLOG << "Save ERR! " << out.errorString() << " (" << file << ")";
        return false;
    }
    return true;
}

void Fil::writeAry(const QString& path, const QStringList& list) {
    writeBytes(path, list.join(QLatin1Char(',')).toUtf8());
}

bool Fil::writeTxt(const QString& path, const QString& text) {
    return writeBytes(path, text.toUtf8());
}

QString Fil::readTxt(const QString& path) {
    QFile in(abs(path));
    if (!in.open(QIODevice::ReadOnly)) {
        MLOG << "Read ERR! " << in.errorString() << " (" << in.fileName() << ")";
        return QString();
    }
    return QString::fromUtf8(in.readAll());
}

QStringList Fil::readAry(const QString& path) {
    QFile in(abs(path));
    if (!in.open(QIODevice::ReadOnly)) {
        MLOG << "Read ERR! " << in.errorString() << " (" << in.fileName() << ")";
        return {};
    }
    return QString::fromUtf8(in.readAll()).split(QLatin1Char(','));
}

bool Fil::exist(const QString& path) {
    return QFileInfo::exists(abs(path));
}

void Fil::del(const QString& file) {
    QFile f(abs(file));
    if (f.exists() && !f.remove())
        MLOG << "Error:"
             << " " << f.errorString() << " (" << f.fileName() << ")";
}

void Fil::delFil(const QString& path) {
    const QString file = abs(path);
    if (!QFileInfo::exists(file))
        return;
    if (!QThreadPool::globalInstance()->tryStart([file] { QFile::remove(file); })) {
        // The pool is saturated: delete now rather than leave the file behind.
        QFile f(file);
        if (!f.remove())
            MLOG << "Error:"
                 << " " << f.errorString() << " (" << file << ")";
    }
}

bool Fil::delFol(const QString& path) {
    QDir dir(abs(path));
    if (!dir.exists())
        return false;
    return dir.removeRecursively();
}

bool Fil::movFol(const QString& from, const QString& to) {
    const QString src = abs(from);
    const QString dst = abs(to);
    if (!QFileInfo::exists(src))
        return false;
    const QFileInfo target(dst);
    if (target.exists()) {
        const bool removed = target.isDir() ? QDir(dst).removeRecursively() : QFile::remove(dst);
        if (!removed)
            return false;
    }
    QDir().mkpath(target.path());
    return QDir().rename(src, dst);
}

QString Fil::dta(const QString& name) {
    const QString updated = Storage::path(UPD_DTA + QLatin1Char('/') + name);
    if (QFileInfo::exists(updated))
        return updated;
    return Storage::appFolder() + QStringLiteral("/dta/") + name;
}
