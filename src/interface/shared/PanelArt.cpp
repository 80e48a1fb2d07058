/*
 * Builds the pieces that panels are drawn from. frame() lays down veil, card and bands and hands
 * back the bands for the entry to move, and langLabel() puts two label() texts into one node as
 * its language states. Each text takes its font, direction and alignment in label(), then is
 * either shrunk onto one line by fitLine() or wrapped and centred by its height. The pieces become
 * children of the item passed in, which owns them.
 */
#include "interface/shared/PanelArt.h"

#include "platform/FontRegistry.h"
#include "platform/Node.h"
#include "platform/SvgArt.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QTextOption>

namespace {
const QString FA_TITLE_FONT = QStringLiteral("B Titr");
const QString FA_LABEL_FONT = QStringLiteral("B Homa");
const QString EN_FONT = QStringLiteral("Franklin Gothic Medium");
} // namespace

SvgArt* PanelArt::art(QGraphicsItem* parent, const QString& file, QSizeF size, const QString& name,
                      QPointF pos) {
    auto* item = new SvgArt(file, size, parent);
    item->setObjectName(name);
    item->setPos(pos);
    return item;
}

PanelArt::Frame PanelArt::frame(Node* panel, const QString& titleFa, const QString& titleEn) {
    panel->setSize({600, 1000});
    panel->setTouchable(true);
    // The order of creation is the stacking order, since siblings of equal height are drawn in the
    // order they were added: the veil must come first, then the card, then the bands over it.
    art(panel, QStringLiteral("stn_veil.svg"), {600, 1000}, QStringLiteral("bg"));
    Frame made;
    EntryAnimations::Bands& bands = made.bands;
    bands.middle = art(panel, QStringLiteral("stn_m114.svg"), CARD.size(), QStringLiteral("m114"),
                       CARD.topLeft());
    SvgArt* top =
        art(panel, QStringLiteral("stn_m112.svg"), {560, 96}, QStringLiteral("m112"), {40, 36});
    bands.right = top;
    bands.left =
        art(panel, QStringLiteral("stn_m113.svg"), {560, 96}, QStringLiteral("m113"), {0, 872});
    // The title travels with its band.
    made.header = langLabel(top, QStringLiteral("hdr"), QRectF(70, 0, 440, 96), titleFa, titleEn,
                            GOLD, 40, 36);
    return made;
}

QGraphicsTextItem* PanelArt::label(QGraphicsItem* parent, const QString& text,
                                   const QString& family, qreal size, const QColor& colour,
                                   const QRectF& box, bool rtl, bool oneLine) {
    auto* item = new QGraphicsTextItem(parent);
    item->setFont(FontRegistry::font(family, size));
    item->setDefaultTextColor(colour);
    QTextDocument* doc = item->document();
    // The document's default margin would count in the widths and heights that the centring below
    // relies on.
    doc->setDocumentMargin(0);
    QTextOption option(Qt::AlignHCenter);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(option);
    // With no buttons accepted, a press on the text goes on to the item behind it, such as a key
    // that carries the text.
    item->setAcceptedMouseButtons(Qt::NoButton);
    item->setPlainText(text);
    // The Persian interface draws every number in the digits of its title face.
    if (rtl && family != FA_TITLE_FONT)
        FontRegistry::setDigitFace(doc, FA_TITLE_FONT);
    if (oneLine) {
        fitLine(item, box);
    } else {
        item->setTextWidth(box.width());
        // Centres the wrapped block by its height: in a box from 10 to 110, a text 60 high starts
        // at 60 - 30 = 30.
        item->setPos(box.left(), box.center().y() - doc->size().height() / 2);
    }
    return item;
}

Node* PanelArt::langLabel(Node* parent, const QString& name, const QRectF& box, const QString& fa,
                          const QString& en, const QColor& colour, qreal faSize, qreal enSize) {
    auto* node = parent->add(new Node(), name, box.topLeft());
    node->setSize(box.size());
    // The node already stands at the box's corner, so its labels are placed from 0,0; passing
    // `box` itself would add the offset twice.
    const QRectF local(QPointF(0, 0), box.size());
    // Titles on the dark band are set in the bold family, those on paper in the lighter one.
    const QString faFamily = colour == GOLD ? FA_TITLE_FONT : FA_LABEL_FONT;
    node->addState(QStringLiteral("fa"), label(node, fa, faFamily, faSize, colour, local, true));
    node->addState(QStringLiteral("en"), label(node, en, EN_FONT, enSize, colour, local, false));
    return node;
}

Node* PanelArt::okKey(Node* panel) {
    auto* key = panel->add(new Node(), QStringLiteral("btnOk"), OK_POS);
    key->setSize(OK_SIZE);
    art(key, QStringLiteral("stn_ok.svg"), OK_SIZE);
    return key;
}

void PanelArt::fitLine(QGraphicsTextItem* text, const QRectF& box) {
    QTextDocument* doc = text->document();
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    doc->setDefaultTextOption(option);
    // Scale and width from an earlier call are cleared first, so that the text is measured at its
    // natural width and can be fitted again after it changes.
    text->setScale(1);
    text->setTextWidth(-1);
    const qreal natural = doc->idealWidth();
    // A text 550 wide in a box of 440 gets the scale 0.8 and the text width 440 / 0.8 = 550, which
    // is drawn 440 wide. A text that fits keeps the scale 1 and is never enlarged.
    const qreal scale = natural > box.width() ? box.width() / natural : 1.0;
    // Centred by the paragraph alignment across the whole width at scale 1.
    text->setTextWidth(box.width() / scale);
    text->setScale(scale);
    // The document reports its height unscaled: 50 at a scale of 0.8 is drawn 40 high, so the text
    // starts 20 above the box's centre.
    const qreal height = doc->size().height() * scale;
    text->setPos(box.left(), box.center().y() - height / 2);
}
