#pragma once

#include <QIcon>

// The app's icon for its window, drawn from the same picture the desktop entry's icon is. The
// sizes a window manager asks for are drawn once on the start worker, so that the start neither
// waits for them nor loads Qt's icon engine plug-in.
class AppIcon {
public:
    // Hands the drawing to the start worker.
    static void prepare();
    // The drawn icon; waits for the drawing when it is not done yet.
    static QIcon icon();
};
