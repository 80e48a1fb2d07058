// update_install: the install that runs before the first frame at the start after a download
// (checking and unpacking the shipped data set's archive, swapping the set in, the log), against
// the least that any install must do, with libzip alone: read the archive file, inflate every
// entry and write it out under the same name. Left out of the baseline: the archive's checks,
// the swap of the old set for the new and the install log.
#include "platform/Storage.h"
#include "services/ContentUrls.h"
#include "services/StorageFiles.h"
#include "services/Updater.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <zip.h>

namespace {
// One file of the data set, held whole in memory: it is both packed into the archive and written
// out again by the baseline.
struct Item {
    QString name;
    QByteArray content;
};

QVector<Item> dataSet() {
    QVector<Item> items;
    const QString root = Storage::appFolder() + QStringLiteral("/dta");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        // Cutting root.size() + 1 characters drops the folder and its slash, so root "/a/dta" and
        // file "/a/dta/words.xml" give the entry name "dta/words.xml".
        items.append({QStringLiteral("dta/") + f.fileName().mid(root.size() + 1), f.readAll()});
    }
    return items;
}

QByteArray archive(const QVector<Item>& items) {
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("dta.zip")));
    int error = 0;
    zip_t* za = zip_open(file.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const Item& item : items) {
        // With a last argument of 0 libzip neither copies nor frees the buffer. It is read during
        // zip_close, so the items must stay alive and unchanged until then.
        zip_source_t* src =
            zip_source_buffer(za, item.content.constData(), zip_uint64_t(item.content.size()), 0);
        zip_file_add(za, item.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    }
    // The archive reaches the disk only here, so it is read back after this call and before the
    // temporary folder is removed on return.
    zip_close(za);
    QFile f(QFile::decodeName(file));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // For the nine samples this is index 4, the fifth smallest.
    return v.empty() ? -1 : v[v.size() / 2];
}
} // namespace

// Every entry of the archive in `bytes` inflated and written under `folder`; how many.
int inflateAll(const QByteArray& bytes, const QString& folder) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    int written = 0;
    if (archive) {
        const zip_int64_t entries = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < entries; ++i) {
            zip_stat_t stat;
            zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
            if (!file || zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0) {
                if (file)
                    zip_fclose(file);
                continue;
            }
            QByteArray content(qsizetype(stat.size), Qt::Uninitialized);
            const zip_int64_t read = zip_fread(file, content.data(), stat.size);
            zip_fclose(file);
            if (read != zip_int64_t(stat.size))
                continue;
            StorageFiles::writeBytes(folder + QString::fromUtf8(stat.name), content);
            ++written;
        }
        zip_discard(archive);
    } else if (source) {
        zip_source_free(source);
    }
    zip_error_fini(&error);
    return written;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("mirvale.info=false"));
    const QVector<Item> items = dataSet();
    const QByteArray zip = archive(items);
    if (items.isEmpty() || zip.isEmpty()) {
        std::fprintf(stderr, "update_install: no data set next to the benchmark\n");
        return 1;
    }

    std::vector<double> installs, copies;
    bool ok = true;
    // Alternate the two so that a busy moment of the machine hits both alike.
    for (int i = 0; i < 9; ++i) {
        QTemporaryDir storage;
        qputenv("XDG_DATA_HOME", storage.path().toUtf8());
        StorageFiles::writeBytes(QStringLiteral("MV4_0/upd/dta.zip"), zip);
        StorageFiles::writeText(StorageFiles::UPD_LOG, QStringLiteral("0@1"));
        ContentUrls urls;
        Updater updater(urls);
        QElapsedTimer clock;
        clock.start();
        updater.installPending();
        installs.push_back(clock.nsecsElapsed() / 1e6);
        ok = ok && updater.installedNumber() == 1 &&
             StorageFiles::exist(QStringLiteral("MV4_0/dta/words.xml"));

        StorageFiles::writeBytes(QStringLiteral("copy.zip"), zip);
        clock.restart();
        QFile in(Storage::path(QStringLiteral("copy.zip")));
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        const int written = inflateAll(bytes, QStringLiteral("MV4_0/copy/"));
        copies.push_back(clock.nsecsElapsed() / 1e6);
        ok = ok && bytes.size() == zip.size() && written == items.size();
    }
    const double a = median(installs);
    const double b = median(copies);
    std::printf("update_install: %.1f ms | baseline %.1f ms | ratio %.2f\n", a, b,
                b > 0 ? a / b : 0.0);
    return ok ? 0 : 1;
}
