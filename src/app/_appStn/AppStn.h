#pragma once

#include "ast/EvtListener.h"
#include "platform/Node.h"

#include <QList>
#include <QPointer>

#include <functional>

class DataSet;
class PressAction;
class XmlDoc;
class TextField;

// The settings panel: text size, Persian reader, Arabic reciter and audio mode, each a row with
// two arrows that step its value in Stn at once. OK closes it and sends "appStn_Done", with
// "changed" when the size, the reader or the reciter differs from its value at opening.
class AppStn : public Node {
    Q_OBJECT
public:
    static inline const QString SIZ = QStringLiteral("stnSiz");
    static inline const QString FAR = QStringLiteral("stnFar");
    static inline const QString QRY = QStringLiteral("stnQry");
    static inline const QString AUD = QStringLiteral("stnAud");
    static inline const QString CHANGED = QStringLiteral("changed");

    AppStn(Node* stg, const DataSet& data);

    void show();
    // Writes the value text of one row, or of all four when `row` is empty.
    void updateTitle(const QString& row = QString());

    // The value a row's arrow steps to from `value`; a value outside the row's list stays.
    static QString stepped(const XmlDoc& words, const QString& row, const QString& value,
                           bool right);
    // Whether words.xml offers the Persian reader `n` ("ready" reads "yes").
    static bool ready(const XmlDoc& words, int n);

private:
    void build();
    void buildRow(int index, const QString& row, const QString& titleFa, const QString& titleEn);
    void setLang();
    void onAnimDone();
    void step(const QString& row, bool right);
    void hide();
    void hideThis();

    void key(Node* button, const QString& maskState, std::function<void()> action);
    static void fit(TextField* field, QSizeF box);
    QString* setting(const QString& row);

    QPointer<Node> _stg;
    const DataSet& m_data;
    QString _stnSiz;
    QString _stnFar;
    QString _stnQry;
    Node* m_mask = nullptr;
    QList<PressAction*> m_keys;
    EvtListener m_animDone;
};
