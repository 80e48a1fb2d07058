/*
 * Walks up from an item to the nearest screen or shell and takes the services there; servicesOf()
 * ends the program when neither is found, and the two shorthands below inherit that.
 */
#include "interface/shared/PartServices.h"

#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "services/Services.h"

#include <QtGlobal>

Services* findServicesOf(const QGraphicsItem* part) {
    for (const QGraphicsItem* item = part; item; item = item->parentItem()) {
        // Plain graphics items give null here, which qobject_cast passes on, so the walk steps
        // over them to their parents.
        QGraphicsObject* object = const_cast<QGraphicsItem*>(item)->toGraphicsObject();
        if (auto* screen = qobject_cast<Screen*>(object))
            return &screen->services();
        if (auto* app = qobject_cast<Shell*>(object))
            return &app->services();
    }
    return nullptr;
}

Services& servicesOf(const QGraphicsItem* part) {
    Services* services = findServicesOf(part);
    if (!services)
        qFatal("A part outside the shell asked for the services");
    return *services;
}

Settings& settingsOf(const QGraphicsItem* part) {
    return servicesOf(part).settings();
}

Selection& selectionOf(const QGraphicsItem* part) {
    return servicesOf(part).selection();
}
