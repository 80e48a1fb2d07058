#include "Main.h"
#include "platform/FontRegistry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    FontRegistry::prepare();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
    Main entry;
    entry.start();
    return app.exec();
}
