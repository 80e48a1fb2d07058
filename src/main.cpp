#include "Main.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The player is made and tested over Qt Multimedia's FFmpeg back end; the system's default
    // (GStreamer on Linux) would need plug-ins of its own for mp3.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
    // The installed desktop entry, for the window's icon and grouping in the desktop's shell.
    QGuiApplication::setDesktopFileName(QStringLiteral("mirvale"));
    Main entry;
    entry.start();
    return app.exec();
}
