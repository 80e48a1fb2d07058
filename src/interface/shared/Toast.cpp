/*
 * Shows one brief message over a container, drawn as text on a rounded pill. Building the toast
 * makes one text layer per language at zero opacity; display() then picks the layer, writes the
 * text, places the toast and starts a fade in, a hold and a fade out. The end of that animation
 * leads to remove(), which takes the toast out of the scene, signals finished() and schedules its
 * deletion. The animation pointer is never reset, so a toast shows one message in its life.
 */
#include "interface/shared/Toast.h"

#include "platform/Accessible.h"
#include "platform/Announcement.h"

#include "interface/shared/PartServices.h"
#include "platform/Log.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Settings.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
const QString TEXT_COLOUR = QStringLiteral("#e8f6a4");
constexpr unsigned TEXT_SIZE = 38;
constexpr int EN_SHIFT = -21;
constexpr qreal PILL_MARGIN = 26; // the pill reaches past the field on either side

// The rounded dark pill behind the message.
class Pill : public QGraphicsItem {
public:
    explicit Pill(QGraphicsItem* parent)
        : QGraphicsItem(parent) {}
    QRectF boundingRect() const override {
        // The extra room covers what paint() draws outside the box: the shadow lies 4 lower, so
        // the bottom grows by 6 where the other sides grow by 2. Keep this in step with paint(),
        // or stale pixels stay behind during the fade.
        return QRectF(-PILL_MARGIN, 0, Toast::FIELD_W + 2 * PILL_MARGIN, Toast::FIELD_H)
            .adjusted(-2, -2, 2, 6);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QRectF box(-PILL_MARGIN, 0, Toast::FIELD_W + 2 * PILL_MARGIN, Toast::FIELD_H);
        const qreal radius = box.height() / 2;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, 55));
        painter->drawRoundedRect(box.translated(0, 4), radius, radius);
        painter->setBrush(QColor(0x0f, 0x3d, 0x3a, 238));
        painter->drawRoundedRect(box, radius, radius);
        painter->setPen(QPen(QColor(0xd8, 0xb8, 0x6a, 190), 1.5));
        painter->setBrush(Qt::NoBrush);
        // Insetting box and radius by the same 4 keeps the gold line's corners concentric with the
        // pill's edge.
        painter->drawRoundedRect(box.adjusted(4, 4, -4, -4), radius - 4, radius - 4);
    }
};
} // namespace

Toast::Toast()
    : Node(QStringLiteral("toast")) {
    Fonts::registerFonts();
    setSize(QSizeF(FIELD_W, FIELD_H));
    // Created before the text layers, so that it is stacked beneath them as the earlier sibling.
    new Pill(this);
    for (const QString& language : {Language::FA, Language::EN}) {
        auto* layer = new Node(language, this);
        layer->setSize(size());
        auto* txt = new TextField(QSizeF(FIELD_W, FIELD_H), layer);
        txt->setObjectName(QStringLiteral("txt"));
        txt->setMultiline(false);
        addState(language, layer);
    }
    setOpacity(0);
}

TextField* Toast::field(const QString& state) const {
    QGraphicsItem* layer = stateLayer(state);
    auto* node = layer ? qobject_cast<Node*>(layer->toGraphicsObject()) : nullptr;
    return node ? node->findChild<TextField>(QStringLiteral("txt")) : nullptr;
}

void Toast::display(Node* container, const QString& text, qreal seconds) {
    if (!container) {
        MLOG << "Error: toast without a container: " << text;
        return;
    }
    // The animation also marks the toast as used: a second call changes nothing.
    if (m_anim)
        return;
    m_stg = container;
    m_duration = qMax<qreal>(0, seconds);

    const QString& shown = settingsOf(container).language;
    const QString language = shown == Language::EN ? Language::EN : Language::FA;
    setState(language);
    TextField* txt = field(language);
    txt->setText(text);
    if (language == Language::FA)
        Fonts::setFont(shown, txt, Fonts::TITR, TEXT_SIZE, 0, TEXT_COLOUR, Alignment::C, 0, false,
                       true);
    else
        Fonts::setFont(shown, txt, Fonts::FRANKLIN, TEXT_SIZE, EN_SHIFT, TEXT_COLOUR, Alignment::C);

    // A position is the toast's top left corner, so half the field is taken off: (300, 850) gives
    // (123.375, 808.525).
    setPos(CENTRE - QPointF(FIELD_W / 2, FIELD_H / 2));
    setOpacity(0);
    setParentItem(container);
    setZValue(0);
    // On top of everything the container holds now.
    for (QGraphicsItem* sibling : container->childItems())
        if (sibling != this && sibling->zValue() > zValue())
            setZValue(sibling->zValue());
    // Screen readers speak the message as it comes.
    Accessible::childrenChanged(this);
    Accessible::alert(this);
    Announcement::say(text);

    // A child of the toast, so it is deleted along with it. With the default 2.5 seconds the run
    // is 1000 + 2500 + 1000 = 4500 ms.
    m_anim = new QSequentialAnimationGroup(this);
    auto* in = new QPropertyAnimation(this, "opacity");
    in->setStartValue(0.0);
    in->setEndValue(1.0);
    in->setDuration(FADE_MS);
    m_anim->addAnimation(in);
    m_anim->addPause(qRound(m_duration * 1000));
    auto* out = new QPropertyAnimation(this, "opacity");
    out->setStartValue(1.0);
    out->setEndValue(0.0);
    out->setDuration(FADE_MS);
    m_anim->addAnimation(out);
    connect(m_anim, &QAbstractAnimation::finished, this, &Toast::remove);
    m_anim->start();
}

void Toast::remove() {
    // Letting go of the parent leaves the toast in the scene as a top-level item, hence the
    // separate removal that follows.
    setParentItem(nullptr);
    if (QGraphicsScene* s = scene())
        s->removeItem(this);
    emit finished();
    // Deletion waits for the event loop because this runs inside the finished signal of an
    // animation the toast owns.
    deleteLater();
}
