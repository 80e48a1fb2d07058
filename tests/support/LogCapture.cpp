/*
 * Collects messages of the "mirvale" category through a Qt message handler. The handler is a plain
 * function without an object, so the lines sit in one static list, which a new capture empties.
 * Destruction restores the previous handler.
 */
#include "LogCapture.h"

#include <QByteArray>
#include <QRegularExpression>

namespace {
QStringList& captured() {
    static QStringList lines;
    return lines;
}
} // namespace

LogCapture::LogCapture() {
    captured().clear();
    m_previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& m) {
            if (context.category && QByteArray(context.category) == "mirvale")
                captured() << m;
        });
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
}

QStringList LogCapture::lines() const {
    return captured();
}

QStringList LogCapture::saveErrors() const {
    return captured().filter(QRegularExpression(QStringLiteral("^Save ERR! .+")));
}
