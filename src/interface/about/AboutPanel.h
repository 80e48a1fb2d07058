#pragma once

#include "interface/shared/EntryAnimations.h"
#include "interface/shared/Panel.h"

#include <QList>
#include <QUrl>

class DataSet;
class Platform;
class PressAction;

// The about panel: the artwork, the product line, the sources of the texts, and the website,
// e-mail and OK keys. It reports nothing; only OK closes it.
class AboutPanel : public Panel {
    Q_OBJECT
public:
    AboutPanel(Node* stg, const DataSet& data, const Platform& platform);

    // The e-mail subject: emlSub, then the platform's name in parentheses when the data names
    // the platform, in the interface language.
    static QString subject(const DataSet& data, const QString& language, const QString& op);
    // mailto address with the subject, both percent-encoded as RFC 6068 asks.
    static QUrl emlUrl(const DataSet& data, const QString& language, const QString& op);
    static QUrl webUrl(const DataSet& data);

private:
    void build();
    void setLang();
    void opening() override;
    Timeline* entry() override;
    void entryEnded() override;
    void openWeb();
    void openEml();

    const DataSet& m_data;
    const Platform& m_platform;
    QList<Node*> m_languageParts; // the parts with the states "fa" and "en"
    EntryAnimations::AboutParts m_parts;
};
