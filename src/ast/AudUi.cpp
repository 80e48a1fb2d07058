#include "ast/AudUi.h"

#include "app/Pge.h"
#include "app/Pth.h"
#include "app/Screen.h"
#include "ast/Ops.h"
#include "platform/Log.h"

#include <QGraphicsTextItem>
#include <QMetaObject>

bool AudUi::onShw() {
    const Screen* screen = Pth::thsPge();
    return screen && screen->objectName() == Pge::P_Shw;
}

Node* AudUi::part(const QString& name) {
    if (!onShw())
        return nullptr;
    return Pth::thsPge()->child<Node>(name);
}

// The controls' own show and hide shadow QGraphicsItem's; the meta-object finds them.
bool AudUi::call(Node* node, const char* method) {
    if (!node || node->metaObject()->indexOfMethod(QByteArray(method) + "()") < 0)
        return false;
    return QMetaObject::invokeMethod(node, method, Qt::DirectConnection);
}

void AudUi::cvrPer(int percent) {
    if (Node* cvr = part(QStringLiteral("cvr")))
        if (!QMetaObject::invokeMethod(cvr, "setPer", Qt::DirectConnection, Q_ARG(int, percent)))
            MLOG << "Error: cvr has no setPer";
}

void AudUi::cvrErr() {
    if (Node* cvr = part(QStringLiteral("cvr")))
        if (!call(cvr, "setErr"))
            MLOG << "Error: cvr has no setErr";
}

void AudUi::cvrShowConnecting() {
    if (Node* cvr = part(QStringLiteral("cvr"))) {
        cvr->init();
        if (!call(cvr, "show"))
            cvr->setVisible(true);
    }
}

void AudUi::cvrHide() {
    if (Node* cvr = part(QStringLiteral("cvr")))
        if (!call(cvr, "hide"))
            cvr->setVisible(false);
}

void AudUi::barOn() {
    if (Node* bar = part(QStringLiteral("bar")))
        bar->activate();
}

void AudUi::barOff() {
    if (Node* bar = part(QStringLiteral("bar")))
        bar->deactivate();
}

void AudUi::showPlaying() {
    if (!onShw())
        return;
    if (Node* ply = part(QStringLiteral("btnPly"))) {
        ply->setState(QStringLiteral("pus"));
        if (!call(ply, "show"))
            ply->setVisible(true);
        ply->activate();
    }
    if (Ops::op == Ops::IOS || Ops::op == Ops::ANDROID) {
        if (Node* spd = part(QStringLiteral("btnSpd"))) {
            if (!call(spd, "show"))
                spd->setVisible(true);
            spd->activate();
        }
    }
    cvrHide();
    for (const char* name : {"m107", "m108"})
        if (QGraphicsObject* decor = Pth::thsPge()->findDescendant(QLatin1String(name)))
            decor->setVisible(false);
    barOn();
}

bool AudUi::hasNextPage() {
    const Node* btnR = part(QStringLiteral("btnR"));
    // Its own flag: the selector around it is hidden while the player is open.
    return btnR && btnR->isVisibleTo(btnR->parentItem());
}

void AudUi::bdyUpdate() {
    if (Node* bdy = part(QStringLiteral("bdy")))
        bdy->update();
}

QString AudUi::title() {
    Node* txtMc = part(QStringLiteral("txtMc"));
    if (!txtMc)
        return QString();
    QString text;
    if (QMetaObject::invokeMethod(txtMc, "text", Qt::DirectConnection, Q_RETURN_ARG(QString, text)))
        return text;
    // Otherwise the label's first text item.
    for (QGraphicsItem* item : txtMc->childItems())
        if (auto* field = dynamic_cast<QGraphicsTextItem*>(item))
            return field->toPlainText();
    return QString();
}
