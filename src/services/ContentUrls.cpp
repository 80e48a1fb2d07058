/*
 * Keeps the addresses read from urls.xml and builds a recording's address from them. load has to
 * run first: until then the bases are empty and recordingUrl gives only the path and query. The
 * text language picks the path's shape, and the chosen reciter or reader picks the base.
 */
#include "services/ContentUrls.h"

#include "services/Quran.h"
#include "services/Settings.h"
#include "services/Strings.h"

void ContentUrls::load(const XmlDoc& urls) {
    m_updateZip = urls.text(QStringLiteral("UPDATE_ZIP"));
    m_news = urls.text(QStringLiteral("NEWS"));
    // Keys count from 1 and the array from 0: SND_FA_BASE1 fills m_faBase[0].
    for (int i = 0; i < FA_BASES; ++i)
        m_faBase[i] = urls.text(QStringLiteral("SND_FA_BASE%1").arg(i + 1));
    for (int i = 0; i < AR_BASES; ++i)
        m_arBase[i] = urls.text(QStringLiteral("SND_AR_BASE%1").arg(i + 1));
}

const QString& ContentUrls::faBase(const QString& reader) const {
    const int n = reader.toInt();
    // Text that is no number reads as 0 and, like 6, falls back to the first base.
    return m_faBase[n >= 1 && n <= FA_BASES ? n - 1 : 0];
}

const QString& ContentUrls::arBase(const QString& reciter) const {
    const int n = reciter.toInt();
    return m_arBase[n >= 1 && n <= AR_BASES ? n - 1 : 0];
}

QString ContentUrls::recordingUrl(int chp, int pge, const Settings& settings) const {
    const unsigned chapter = static_cast<unsigned>(chp);
    // The file name takes the number quranPage gives, not pge itself.
    const unsigned page = static_cast<unsigned>(Quran::quranPage(chp, pge));
    QString address;
    if (settings.textLanguage == QLatin1String("ar"))
        address = arBase(settings.reciter) + Strings::threeDigits(chapter) +
                  QStringLiteral("/Page") + Strings::threeDigits(page) + QStringLiteral(".mp3");
    else if (settings.textLanguage == QLatin1String("fa"))
        address = faBase(settings.persianReader) + Strings::threeDigits(chapter) +
                  QLatin1Char('/') + Strings::threeDigits(page) + QStringLiteral(".mp3");
    else
        return QString();
    return address + QLatin1Char('?') + Strings::random(101, 999);
}
