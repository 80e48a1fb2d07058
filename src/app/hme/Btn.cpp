/*
 * Gives the home screen's buttons a shared base: a press action that calls act() while the button
 * is active, and a Persian and an English caption kept as two visual states. addCaptions() makes
 * the states, update() picks one from the language setting, and centreCaptions() moves both by
 * their drawn letters, so it must follow addCaptions().
 */
#include "app/hme/Btn.h"

#include "app/PartServices.h"
#include "ast/Aln.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/Settings.h"
#include "platform/PressAction.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace hme {

namespace {
const QString CAPTION = QStringLiteral("#f3e9d2");
// English captions stand a little lower than the Persian ones in the same box: the Latin face
// seats its letters higher in the line, so "Read" would touch the OK medallion's rim.
constexpr int EN_SHIFT = -7;

// Where the field's letters are drawn, in the field's own units.
QRectF inkOf(const TextField* field) {
    QRectF ink;
    const QTextDocument* doc = field->document();
    // Asking for the last block's rectangle makes the document lay itself out to its end; without
    // it the layouts read below could still have no lines.
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            for (const QGlyphRun& run : layout->lineAt(i).glyphRuns()) {
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> at = run.positions();
                // A glyph's rectangle is relative to its own origin, so its position in the layout
                // and the layout's position in the document are added.
                for (int g = 0; g < glyphs.size(); ++g)
                    ink |= run.rawFont().boundingRect(glyphs[g]).translated(at[g] +
                                                                            layout->position());
            }
        }
    }
    return field->textItem()->mapRectToParent(ink);
}
} // namespace

Btn::Btn(const QString& name, QSizeF size)
    : Node(name) {
    setSize(size);
    // Scaling or turning the button then keeps its middle in place: (50, 50) for a size of 100 by
    // 100.
    setTransformOriginPoint(size.width() / 2, size.height() / 2);
    m_press = new PressAction(this, [this] {
        // A release that comes due after the screen was left does nothing.
        if (m_active)
            act();
    });
}

void Btn::init() {
    setHandCursor(true);
    update();
}

void Btn::update() {
    // A button without captions has no such states and is left alone. Any language but Persian
    // selects English.
    if (states().contains(Lng::FA))
        setState(settingsOf(this).lng == Lng::FA ? Lng::FA : Lng::EN);
}

void Btn::activate() {
    m_active = true;
    m_press->activate();
}

void Btn::deactivate() {
    m_active = false;
    m_press->deactivate();
}

void Btn::addCaptions(const QString& fa, const QString& en, QRectF box, unsigned faSize,
                      unsigned enSize) {
    addCaptions(fa, Fnt::HOMA, faSize, en, Fnt::FRANKLIN, enSize, box);
}

void Btn::addCaptions(const QString& fa, const QString& faFamily, unsigned faSize,
                      const QString& en, const QString& enFamily, unsigned enSize, QRectF box) {
    auto* faText = new TextField(box.size(), this);
    faText->setMultiline(false);
    faText->setPos(box.topLeft());
    faText->setText(fa);
    auto* enText = new TextField(box.size(), this);
    enText->setMultiline(false);
    enText->setPos(box.topLeft());
    enText->setText(en);
    Fnt::setFont(Lng::FA, faText, faFamily, faSize, 0, CAPTION, Aln::C, 0, false, true);
    Fnt::setFont(Lng::EN, enText, enFamily, enSize, EN_SHIFT, CAPTION, Aln::C, 0, false, false,
                 true);
    addState(Lng::FA, faText);
    addState(Lng::EN, enText);
}

void Btn::centreCaptions(QPointF centre) {
    for (const QString& lng : {Lng::FA, Lng::EN}) {
        auto* caption = dynamic_cast<TextField*>(stateLayer(lng));
        if (!caption)
            continue;
        const QRectF ink = inkOf(caption);
        // Moves the field by the gap between the wanted centre and the letters' centre: a field at
        // (0, 28) with letters centred on (48, 53) goes to (2, 25) for a target of (50, 50). A
        // field with no ink stays.
        if (ink.isValid())
            caption->setPos(caption->pos() + centre - caption->mapToParent(ink.center()));
    }
}

void Btn::addIcon(const QString& file, QRectF box) {
    add(new SvgArt(file, box.size()), QStringLiteral("icon"), box.topLeft());
}

} // namespace hme
