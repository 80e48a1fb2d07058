/*
 * Builds a bilingual panel once and fills its two link keys from the data. The constructor runs
 * build(), which gives the language-dependent parts a "fa" and an "en" state without choosing
 * between them; opening() makes that choice through setLang(). A press on a key composes its
 * address at that moment, with webUrl() or emlUrl(), and hands it to TextField::openLink(). The
 * length of the entry animation comes from an EntryDurations object found through the panel, which
 * entryEnded() changes for later openings. The data and the platform are kept as references, so
 * both must outlive the panel.
 */
#include "interface/about/AboutPanel.h"

#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shared/PanelArt.h"
#include "interface/shared/PartServices.h"
#include "platform/Log.h"
#include "platform/PressAction.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/DataSet.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Platform.h"
#include "services/Settings.h"

#include <functional>
#include <QGraphicsScene>
#include <QTextDocument>
#include <tuple>

namespace {
// One size serves the two link keys, their background art and their pressed art, so a change here
// moves them together.
constexpr QSizeF KEY{220, 76};
// Each position is used twice in build(), for the key itself and for its pressed picture in the
// shared look node. Both uses must agree or the pressed picture shows beside the key.
constexpr QPointF WEB_POS{70, 742};
constexpr QPointF EML_POS{310, 742};
const QString TANZIL = QStringLiteral("https://tanzil.net");

// The opening verse, as the Tanzil text writes it.
const QString BASMALA = QStringLiteral("بِسْمِ ٱللَّهِ ٱلرَّحْمَـٰنِ ٱلرَّحِيمِ");

// A single arg() call in credits() replaces both places marked %1, so the second link becomes the
// same address followed by "/trans/". The Persian text below follows the same pattern.
const QString CREDITS_EN =
    QStringLiteral("Quran text: Tanzil Project, Uthmani 1.1, <a href=\"%1\">tanzil.net</a><br>"
                   "Persian translation: Mahdi Elahi Ghomshei<br>"
                   "English translation: M. M. Pickthall (1930)<br>"
                   "Translations: <a href=\"%1/trans/\">tanzil.net/trans</a> \u00b7 "
                   "Pages and chapter names: Tanzil Quran Metadata, CC BY 3.0<br>"
                   "Juz and hizb: <span style=\"white-space:nowrap\">quran-meta</span>, MIT");
const QString CREDITS_FA = QStringLiteral(
    "متن قرآن: پروژهٔ تنزیل، عثمانی 1.1، <a href=\"%1\">tanzil.net</a><br>"
    "ترجمهٔ فارسی: مهدی الهی قمشه‌ای<br>"
    "ترجمهٔ انگلیسی: م. م. پیکتال (1930)<br>"
    "ترجمه‌ها: <a href=\"%1/trans/\">tanzil.net/trans</a> \u00b7 "
    "صفحه‌ها و نام سوره‌ها: داده‌های قرآنی تنزیل، CC BY "
    "3.0<br>جزء و حزب: <span style=\"white-space:nowrap\">quran-meta</span>، MIT");

// RFC 6068: an address keeps its letters, digits, "-._~", "@" and the delimiters allowed in
// an addr-spec; "?", "&", "=", "#", "%", "/" and the rest are encoded, so an address from the
// data can never add header fields or a body of its own.
QByteArray encodeAddress(const QString& address) {
    // The second argument only adds exceptions: letters, digits and "-._~" stay as they are in
    // toPercentEncoding() anyway. So "@" passes unchanged while "?" becomes "%3F" and "&" becomes
    // "%26".
    return QUrl::toPercentEncoding(address, QByteArrayLiteral("!$'*+,:@"));
}

// The interface language of the shell that shows `part`.
QString lang(const QGraphicsItem* part) {
    // Any setting other than "en" counts as Persian, so the result is one of the two state names
    // that build() gives the parts.
    return settingsOf(part).language == QLatin1String("en") ? QStringLiteral("en")
                                                            : QStringLiteral("fa");
}

TextField* credits(Node* parent, const QString& html, bool rtl) {
    // The field takes the parent's size, so the parent must be sized before this function is
    // called.
    auto* field = new TextField(parent->size(), parent);
    // Latin letters this size stand as tall as the Persian ones beside them in the other
    // language.
    TextFormat format =
        Fonts::format(rtl ? Language::FA : Language::EN, QStringLiteral("src"),
                      rtl ? Fonts::ZAR : Fonts::FRANKLIN, rtl ? 22 : 21, 0,
                      QStringLiteral("#3a332a"), Alignment::C, rtl ? 34 : 32, false, rtl, !rtl);
    // Running text: its years and version numbers stand in its own light face, not in the
    // heavy title digits that labels and counts take.
    format.digitFamily.clear();
    field->setBaseFormat(format);
    // QTextDocument applies its default style sheet to HTML set afterwards, not to text already
    // there, so this must come before setHtml() for the links to take the colour.
    field->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: #0f3d3a; text-decoration: underline; }"));
    field->setHtml(html.arg(TANZIL));
    // Centres the text vertically, which needs the format and the HTML in place because
    // textHeight() is measured here. In a parent 220 high, a text 180 high starts at 20.
    field->setPos(0, (parent->size().height() - field->textHeight()) / 2);
    return field;
}
} // namespace

AboutPanel::AboutPanel(Node* stg, const DataSet& data, const Platform& platform)
    : Panel(QStringLiteral("abt"), stg)
    , m_data(data)
    , m_platform(platform) {
    build();
}

void AboutPanel::build() {
    const PanelArt::Frame frame =
        PanelArt::frame(this, QStringLiteral("درباره"), QStringLiteral("About"));
    // m_parts gathers the pieces that entry() later hands to the animation, so a part that should
    // move on entry has to be stored there.
    m_parts.bands = frame.bands;
    m_parts.photo = PanelArt::art(this, QStringLiteral("abt_photo.svg"), {260, 200},
                                  QStringLiteral("photo"), {170, 170});

    // Product and version, as the home texts name them.
    const XmlDoc& hme = m_data.hme;
    // Both language versions are read from the data now; switching the language later changes the
    // state and does not read these texts again.
    Node* version = PanelArt::langLabel(this, QStringLiteral("ver"), QRectF(70, 376, 460, 46),
                                        hme.text(QStringLiteral("sendEmail/emlSub/fa")),
                                        hme.text(QStringLiteral("sendEmail/emlSub/en")),
                                        PanelArt::TITLE, 34, 30);
    PanelArt::label(this, BASMALA, QStringLiteral("Naskh"), 34, PanelArt::TEAL,
                    QRectF(60, 422, 480, 60), true)
        ->setObjectName(QStringLiteral("txtLine"));
    PanelArt::art(this, QStringLiteral("abt_bar.svg"), {420, 18}, QStringLiteral("bar3"),
                  {90, 486});

    Node* src = add(new Node(), QStringLiteral("src"), {60, 510});
    // The size comes before the two credits() calls, since each of them reads it for the width of
    // its field and for the vertical centring.
    src->setSize({480, 220});
    src->addState(QStringLiteral("fa"), credits(src, CREDITS_FA, true));
    src->addState(QStringLiteral("en"), credits(src, CREDITS_EN, false));

    Node* web = add(new Node(), QStringLiteral("btnWeb"), WEB_POS);
    Node* eml = add(new Node(), QStringLiteral("btnEml"), EML_POS);
    // Both keys are built by the same steps and differ only in the icon and the two captions.
    for (auto [key, icon, iconSize, fa, en] :
         {std::tuple{web, QStringLiteral("abt_web.svg"), QSizeF(36, 36), QStringLiteral("وبسایت"),
                     QStringLiteral("Website")},
          std::tuple{eml, QStringLiteral("abt_eml.svg"), QSizeF(38, 28), QStringLiteral("ایمیل"),
                     QStringLiteral("E-mail")}}) {
        key->setSize(KEY);
        PanelArt::art(key, QStringLiteral("abt_btn.svg"), KEY);
        // The icon is centred in the height of the key and raised by one unit: (76 - 36) / 2 - 1 =
        // 19 for the website icon, (76 - 28) / 2 - 1 = 23 for the e-mail icon.
        PanelArt::art(key, icon, iconSize, QString(),
                      {34, (KEY.height() - iconSize.height()) / 2 - 1});
        // The caption starts to the right of the icon and is 220 - 90 = 130 wide, which leaves 20
        // free at the right edge of the key.
        const QRectF caption(70, 0, KEY.width() - 90, KEY.height() - 2);
        key->addState(QStringLiteral("fa"), PanelArt::label(key, fa, QStringLiteral("B Titr"), 30,
                                                            PanelArt::GOLD, caption, true));
        key->addState(QStringLiteral("en"),
                      PanelArt::label(key, en, QStringLiteral("Franklin Gothic Medium"), 28,
                                      PanelArt::GOLD, caption, false));
    }
    m_parts.ok = addOkKey();
    m_parts.web = web;
    m_parts.email = eml;
    // setLang() sets the state of each node listed here. A new part with two languages must have
    // states named exactly "fa" and "en" and be added to this list, or it will not follow the
    // language.
    m_languageParts = {web, eml, frame.header, version, src};

    Node* look = pressLook();
    // The tuple type is written out because the two lambdas have different types; std::function
    // gives both entries the one type that the list needs.
    for (auto [key, pos, action] :
         {std::tuple<Node*, QPointF, std::function<void()>>{web, WEB_POS, [this] { openWeb(); }},
          {eml, EML_POS, [this] { openEml(); }}}) {
        // The state is named after the key, which keeps the two pressed pictures apart within the
        // one look node they share.
        look->addState(key->objectName(),
                       PanelArt::art(look, QStringLiteral("abt_btn_prs.svg"), KEY, QString(), pos));
        auto* press = new PressAction(key, action);
        press->setMask(look);
        addPress(press);
    }
}

// build() leaves the language unchosen, so it is set here, from the settings as they are when the
// panel opens.
void AboutPanel::opening() {
    setLang();
}

// Without an EntryDurations object the animation gets the FIRST length on each opening. With one,
// it gets the stored value, which is 0 once entryEnded() has run.
Timeline* AboutPanel::entry() {
    const EntryDurations* durations = EntryDurations::of(this);
    return EntryAnimations::about(this, m_parts,
                                  durations ? durations->about : EntryDurations::FIRST);
}

// The language is read through the stage, the same way openEml() reads it, so the visible texts
// and the e-mail subject follow one setting.
void AboutPanel::setLang() {
    const QString language = lang(stage());
    for (Node* part : std::as_const(m_languageParts))
        part->setState(language);
}

// The zero is stored outside the panel's own members, so a later entry() that finds the same
// object passes 0 to the animation.
void AboutPanel::entryEnded() {
    if (EntryDurations* durations = EntryDurations::of(this))
        durations->about = 0;
}

// With the product "P" and the platform text "X" the result is "P (X)". An empty `op` and a
// platform without a text in the data both give "P" alone, with no empty parentheses.
QString AboutPanel::subject(const DataSet& data, const QString& language, const QString& op) {
    const QString product = data.hme.text(QStringLiteral("sendEmail/emlSub/") + language);
    // Desktop Linux has no entry of its own; the subject then names no platform.
    const QString platform =
        op.isEmpty() ? QString() : data.hme.text(QStringLiteral("os/%1/%2").arg(op, language));
    return platform.isEmpty() ? product : product + QStringLiteral(" (") + platform + u')';
}

// Without an address in the data the result is an empty QUrl, not a mailto link that lacks its
// recipient.
QUrl AboutPanel::emlUrl(const DataSet& data, const QString& language, const QString& op) {
    const QString address = data.hme.text(QStringLiteral("sendEmail/emlID"));
    if (address.isEmpty())
        return QUrl();
    // The pieces are already percent-encoded, hence fromEncoded(). The subject is encoded with no
    // exceptions, so "P (X)" becomes "P%20%28X%29" and an "&" in it cannot start another header
    // field.
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + encodeAddress(address) +
                                 QByteArrayLiteral("?subject=") +
                                 QUrl::toPercentEncoding(subject(data, language, op)),
                             QUrl::StrictMode);
}

QUrl AboutPanel::webUrl(const DataSet& data) {
    // StrictMode makes QUrl reject a malformed address instead of repairing it, so bad data gives
    // an invalid QUrl.
    return QUrl(data.hme.text(QStringLiteral("website")), QUrl::StrictMode);
}

void AboutPanel::openWeb() {
    TextField::openLink(webUrl(m_data));
}

// The language and the platform name are read at the press, so the subject follows the settings of
// that moment.
void AboutPanel::openEml() {
    TextField::openLink(emlUrl(m_data, lang(stage()), m_platform.name()));
}
