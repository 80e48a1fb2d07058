#pragma once

#include "platform/XmlDoc.h"

#include <QString>

class Settings;

// Server addresses taken from urls.xml, and the address of a chapter page's recording.
class ContentUrls {
public:
    // Takes the addresses from the loaded urls.xml; a missing one is empty.
    void load(const XmlDoc& urls);

    // The folder of the data update's set number and archive.
    const QString& updateZip() const { return m_updateZip; }
    // The news file.
    const QString& news() const { return m_news; }

    // The recording of chapter page `pge` of chapter `chp` for the text language and the chosen
    // reader or reciter, with a random query so that no cache answers. Empty for English.
    QString recordingUrl(int chp, int pge, const Settings& settings) const;

private:
    static constexpr int FA_BASES = 5;
    static constexpr int AR_BASES = 3;
    const QString& faBase(const QString& reader) const;
    const QString& arBase(const QString& reciter) const;

    QString m_updateZip;
    QString m_news;
    QString m_faBase[FA_BASES];
    QString m_arBase[AR_BASES];
};
