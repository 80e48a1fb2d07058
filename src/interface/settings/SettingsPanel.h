#pragma once

#include "interface/shared/EntryAnimations.h"
#include "interface/shared/Panel.h"

#include <array>
#include <functional>
#include <QList>

class DataSet;
class PressAction;
class XmlDoc;
class TextField;

// The settings panel: text size, Persian reader, Arabic reciter and audio mode, each a row with
// two arrows that step its value in the settings at once. OK closes it and reports closed(),
// changed when the size, the reader or the reciter differs from its value at opening.
class SettingsPanel : public Panel {
    Q_OBJECT
public:
    static inline const QString SIZ = QStringLiteral("stnSiz");
    static inline const QString FAR = QStringLiteral("stnFar");
    static inline const QString QRY = QStringLiteral("stnQry");
    static inline const QString AUD = QStringLiteral("stnAud");

    SettingsPanel(Node* stg, const DataSet& data);
    // Writes the value text of one row, or of all four when `row` is empty.
    void updateTitle(const QString& row = QString());

    // The value a row's arrow steps to from `value`; a value outside the row's list stays.
    static QString stepped(const XmlDoc& words, const QString& row, const QString& value,
                           bool right);
    // Whether words.xml offers the Persian reader `n` ("ready" reads "yes").
    static bool ready(const XmlDoc& words, int n);

signals:
    // The panel has left the screen.
    void closed(bool changed);

private:
    struct Row {
        QString key;
        Node* node = nullptr;
        Node* title = nullptr;
        Node* value = nullptr;
        std::array<Node*, 2> arrows{}; // left, right
    };
    void build();
    void buildRow(int index, const QString& key, const QString& titleFa, const QString& titleEn);
    void setLang();
    void opening() override;
    Timeline* entry() override;
    void entryEnded() override;
    Row* row(const QString& key);
    void step(const QString& row, bool right);
    void close();
    void openDownloads();

    void key(Node* button, const QString& maskState, std::function<void()> action);
    static void fit(TextField* field, QSizeF box);
    QString* setting(const QString& row);

    const DataSet& m_data;
    QString m_startTextSize;
    QString m_startPersianReader;
    QString m_startReciter;
    Node* m_mask = nullptr;
    std::array<Row, 4> m_rows;
    Node* m_header = nullptr;
    Node* m_content = nullptr;
    EntryAnimations::SettingsParts m_parts;
};
