#pragma once

#include <QString>

class Settings;

// Server addresses taken from urls.xml, and the address of a chapter page's recording.
class Url {
public:
    static QString UPDATE_ZIP;
    static QString NEWS;
    static QString SND_FA_BASE1;
    static QString SND_FA_BASE2;
    static QString SND_FA_BASE3;
    static QString SND_FA_BASE4;
    static QString SND_FA_BASE5;
    static QString SND_AR_BASE1;
    static QString SND_AR_BASE2;
    static QString SND_AR_BASE3;

    static void init();
    // The recording of chapter page `pge` of chapter `chp` for the text language and the chosen
    // reader or reciter, with a random query so that no cache answers. Empty for English.
    static QString getDwnUrl(int chp, int pge, const Settings& settings);
};
