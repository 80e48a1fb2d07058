#pragma once

class QGraphicsItem;
class Selection;
class Services;
class Settings;

// The services of the screen that `part` is shown on, or of the shell for a part outside a
// screen; null when it is in neither.
Services* findServicesOf(const QGraphicsItem* part);
// The services of the screen that `part` is shown on, or of the shell for a part outside a
// screen. The part must be in the shell's tree already.
Services& servicesOf(const QGraphicsItem* part);
Settings& settingsOf(const QGraphicsItem* part);
Selection& selectionOf(const QGraphicsItem* part);
