#include "services/DataSet.h"

#include "platform/Log.h"
#include "services/StorageFiles.h"

namespace {
struct DataFile {
    const char* name;
    FileLoader::Kind kind;
    int parts; // lines or pieces: element 0 and one per chapter or page, at least
};

constexpr int CHAPTERS = 114;
constexpr int PAGES = 604;

const DataFile FILES[] = {
    {"urls.xml", FileLoader::Xml, 0},
    {"words.xml", FileLoader::Xml, 0},
    {"chpPgeVer.txt", FileLoader::Lines, CHAPTERS + 1},
    {"qrnChpNmeEn.txt", FileLoader::Lines, CHAPTERS + 1},
    {"qrnChpNmeFa.txt", FileLoader::Lines, CHAPTERS + 1},
    {"qrnPge.txt", FileLoader::Lines, PAGES + 1},
    // The heading, then 30 juz, 240 hizb quarters, 7 manzils, 556 rukus and 15 sajdas.
    {"qrnDiv.txt", FileLoader::Lines, 1 + 30 + 240 + 7 + 556 + 15},
    {"pge/hme/txt.xml", FileLoader::Xml, 0},
    {"qrnChp.xml", FileLoader::Xml, 0},
    // Element 0, then the two orders of the list.
    {"sel1Fa.txt", FileLoader::Pieces, 3},
    {"sel1En.txt", FileLoader::Pieces, 3},
    {"pge/shw/txt.xml", FileLoader::Xml, 0},
    {"qrnTxtAr.txt", FileLoader::Pieces, CHAPTERS + 1},
    {"qrnTxtFa.txt", FileLoader::Pieces, CHAPTERS + 1},
    {"qrnTxtEn.txt", FileLoader::Pieces, CHAPTERS + 1},
};

const DataFile* dataFile(const QString& name) {
    for (const DataFile& f : FILES) {
        if (name == QLatin1String(f.name))
            return &f;
    }
    MLOG << "Layout fault: " << name << " is no data file";
    Q_ASSERT_X(false, "DataSet", qPrintable(name));
    return nullptr;
}
} // namespace

void DataSet::queue(FileLoader& loader, const QString& item, const QString& name) {
    const DataFile* f = dataFile(name);
    FileLoader::Fallback shipped;
    shipped.location = StorageFiles::shippedDataFile(name);
    shipped.name = name;
    shipped.parts = f ? f->parts : 0;
    loader.add(item, StorageFiles::dta(name), f ? f->kind : FileLoader::Text, shipped);
}
