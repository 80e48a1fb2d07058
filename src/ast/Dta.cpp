/*
 * Defines the data fields and empties them all together when a run is reset.
 */
#include "ast/Dta.h"

#include "platform/RunState.h"

XmlDoc Dta::urls;
XmlDoc Dta::words;
QStringList Dta::chpPgeVer;
QStringList Dta::qrnChpNmeEn;
QStringList Dta::qrnChpNmeFa;
QStringList Dta::qrnPge;
XmlDoc Dta::hme;
XmlDoc Dta::qrnChp;
QStringList Dta::sel1Fa;
QStringList Dta::sel1En;
XmlDoc Dta::shw;
QStringList Dta::qrnTxtAr;
QStringList Dta::qrnTxtFa;
QStringList Dta::qrnTxtEn;

MIRVALE_RUN_RESET([] { Dta::clear(); })

XmlDoc& Dta::screenTexts(const QString& key) {
    // Any key but "shw" gives hme, even an unknown one. The reference is to the field itself, so
    // writing through it fills the store.
    return key == QLatin1String("shw") ? shw : hme;
}

void Dta::clear() {
    urls = words = hme = qrnChp = shw = XmlDoc();
    chpPgeVer.clear();
    qrnChpNmeEn.clear();
    qrnChpNmeFa.clear();
    qrnPge.clear();
    sel1Fa.clear();
    sel1En.clear();
    qrnTxtAr.clear();
    qrnTxtFa.clear();
    qrnTxtEn.clear();
}
