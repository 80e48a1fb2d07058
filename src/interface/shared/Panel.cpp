/*
 * Runs a panel's life on its stage: open() readies it, place() parents it there and passes it the
 * keyboard focus, playEntry() waits for the timeline, and comeAlive() turns on the registered keys
 * and lists. leave() undoes this and ends in deletion. The flag m_live ties the steps together:
 * what is registered before it is set waits for setLive(), and what comes later is turned on as it
 * is added.
 */
#include "interface/shared/Panel.h"

#include "interface/shared/PanelArt.h"
#include "interface/shell/KeyFocus.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "platform/Log.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/SvgArt.h"
#include "platform/Timeline.h"

#include <QGraphicsScene>

Panel::Panel(const QString& name, Node* stg)
    : Node(name)
    , m_stage(stg) {
    setSize({600, 1000});
}

void Panel::open() {
    if (!m_stage || m_open)
        return;
    opening();
    // Its states are all added by now; the pressed look must not take the presses of the keys.
    if (m_pressLook)
        m_pressLook->setTouchBlind(true);
    if (place(m_layer))
        playEntry(entry());
}

bool Panel::place(std::optional<qreal> z) {
    if (m_open)
        return false;
    if (!m_stage) {
        MLOG << "Error: " << objectName() << " without a container";
        return false;
    }
    m_open = true;
    setPos(0, 0);
    qreal top = 0;
    // Measured before the panel joins the stage, so its own height does not count: siblings at 0
    // and 7 put it at 8, and an empty stage at 1.
    for (const QGraphicsItem* sibling : m_stage->childItems())
        top = qMax(top, sibling->zValue());
    setParentItem(m_stage);
    setZValue(z ? *z : top + 1);
    // The keyboard's focus comes to the panel when it opens and goes back when it closes.
    if (Screen* screen = Screen::of(this); screen && screen->app())
        screen->app()->focus().panelPlaced(this);
    return true;
}

void Panel::playEntry(Timeline* entry) {
    if (!entry) {
        comeAlive();
        return;
    }
    m_entry = entry;
    // Connected before start(), because an entry of length 0 finishes inside that call and the
    // panel would then never come alive.
    connect(entry, &Timeline::finished, this, [this] {
        m_entry = nullptr;
        comeAlive();
    });
    entry->start();
}

void Panel::comeAlive() {
    // The hook runs while the keys are still off; listeners of entered() find them on.
    entryEnded();
    setLive(true);
    emit entered();
}

void Panel::setLive(bool live) {
    m_live = live;
    for (PressAction* press : std::as_const(m_presses)) {
        if (press && live)
            press->activate();
        else if (press)
            press->deactivate();
    }
    for (ScrollArea* scroller : std::as_const(m_scrollers)) {
        if (scroller && live)
            scroller->scrollOn();
        else if (scroller)
            scroller->scrollOff();
    }
}

void Panel::addPress(PressAction* press) {
    // Lists that are built anew (search results) leave their deleted keys behind.
    m_presses.removeAll(nullptr);
    m_presses.append(press);
    if (m_live)
        press->activate();
}

void Panel::addScroller(ScrollArea* scroller) {
    m_scrollers.append(scroller);
    if (m_live)
        scroller->scrollOn();
}

Node* Panel::addOkKey() {
    Node* ok = PanelArt::okKey(this);
    m_pressLook = add(new Node(), QStringLiteral("btnMsk"));
    m_pressLook->setSize(size());
    m_pressLook->addState(QStringLiteral("none"));
    m_pressLook->addState(QStringLiteral("btnOk"),
                          PanelArt::art(m_pressLook, QStringLiteral("stn_ok_prs.svg"),
                                        PanelArt::OK_SIZE, QString(), PanelArt::OK_POS));
    auto* press = new PressAction(ok, [this] { leave(); });
    press->setMask(m_pressLook);
    addPress(press);
    return ok;
}

void Panel::leave() {
    setLive(false);
    // When the panel leaves during its entry, the timeline's end must not call comeAlive() and
    // turn the keys on again.
    if (m_entry)
        disconnect(m_entry, nullptr, this, nullptr);
    setParentItem(nullptr);
    // Without a parent the item would stay in the scene as a top-level one, so it is also taken
    // out of the scene.
    if (scene())
        scene()->removeItem(this);
    emit left();
    // The OK key's own press calls leave(), and that key is part of the panel, so deleting at once
    // would destroy it in the middle of its call. m_open stays true, so open() does nothing in the
    // meantime.
    deleteLater();
}
