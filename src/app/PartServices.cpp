/*
 * Finds the services for a part by climbing its parents to the nearest screen or shell.
 * findServicesOf() returns null when there is none; the other functions go through servicesOf(),
 * which ends the program instead.
 */
#include "app/PartServices.h"

#include "app/App.h"
#include "app/Screen.h"
#include "ast/Services.h"

#include <QtGlobal>

Services* findServicesOf(const QGraphicsItem* part) {
    for (const QGraphicsItem* item = part; item; item = item->parentItem()) {
        QGraphicsObject* object = const_cast<QGraphicsItem*>(item)->toGraphicsObject();
        if (auto* screen = qobject_cast<Screen*>(object))
            return &screen->services();
        // Reached for parts that hang on the shell without a screen in between.
        if (auto* app = qobject_cast<App*>(object))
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
