/*
 * Starts the content server from the command line. It checks the folder, gathers ports from the
 * options and from urls.xml files, applies the faults and then binds each port. Every bound port
 * is announced on stdout as a LISTENING line, which lets a parent process learn the number behind
 * port 0. Any bad input ends the program with a message and exit code 1.
 */
#include "ContentServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// Every explicit port of the http addresses in a urls.xml, in document order.
bool portsFromUrlsXml(const QString& fileName, QList<quint16>* ports, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(fileName);
        return false;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // Only element text is looked at. Whitespace between tags also arrives here, but it yields
        // a URL without a scheme and is skipped below.
        if (xml.readNext() != QXmlStreamReader::Characters)
            continue;
        const QUrl url(xml.text().toString().trimmed());
        // port() is -1 when the address names none, so such addresses are skipped. Repeats are
        // dropped because binding the same port a second time would fail.
        if (url.scheme() == QLatin1String("http") && url.port() > 0 &&
            !ports->contains(quint16(url.port())))
            ports->append(quint16(url.port()));
    }
    // atEnd() is also true after a parse error, so only this check tells a broken file from a
    // finished one.
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2").arg(fileName, xml.errorString());
        return false;
    }
    return true;
}

// Returns the exit code, so that main() can report and leave in one statement.
int fail(const QString& message) {
    std::fprintf(stderr, "mirvale-content-server: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirvale-content-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves a content folder over HTTP on 127.0.0.1, with fault switches."));
    parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Folder to serve."),
                                  QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on (repeatable; 0: a free one)."),
                                  QStringLiteral("N"));
    const QCommandLineOption portsFrom(
        QStringLiteral("ports-from"),
        QStringLiteral("Listen on every port of the http addresses in this urls.xml."),
        QStringLiteral("URLS_XML"));
    const QCommandLineOption fault(
        QStringLiteral("fault"),
        QStringLiteral("Fault for paths under PREFIX, e.g. \"/news:delay=500,status=404\" "
                       "(repeatable)."),
        QStringLiteral("PREFIX:SWITCHES"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Print every request on stderr."));
    parser.addOptions({root, port, portsFrom, fault, verbose});
    // Handles --help and unknown options itself by ending the program, so the code below sees only
    // options that parsed.
    parser.process(app);

    const QFileInfo rootInfo(parser.value(root));
    if (!rootInfo.isDir())
        return fail(QStringLiteral("no such folder: %1").arg(parser.value(root)));

    QList<quint16> ports;
    for (const QString& value : parser.values(port)) {
        bool ok = false;
        // toUInt() refuses a minus sign, so the upper bound is the only range check needed. 0
        // passes and asks for a free port.
        const uint n = value.toUInt(&ok);
        if (!ok || n > 65535)
            return fail(QStringLiteral("bad port: %1").arg(value));
        ports.append(quint16(n));
    }
    for (const QString& fileName : parser.values(portsFrom)) {
        QString error;
        if (!portsFromUrlsXml(fileName, &ports, &error))
            return fail(error);
    }
    if (ports.isEmpty())
        return fail(QStringLiteral("no port to listen on (use --port or --ports-from)"));

    ContentServer server(rootInfo.absoluteFilePath());
    server.setVerbose(parser.isSet(verbose));
    // Faults are in place before the first port opens, so even the first request meets them.
    for (const QString& spec : parser.values(fault)) {
        if (!server.addFault(spec))
            return fail(QStringLiteral("bad fault: %1").arg(spec));
    }

    for (quint16 p : ports) {
        const quint16 bound = server.listen(p);
        // One port that cannot be bound ends the program, even if earlier ones were already
        // announced.
        if (bound == 0)
            return fail(server.errorString());
        std::printf("LISTENING %u\n", unsigned(bound));
    }
    // Stdout to a pipe is buffered, and exec() does not return while serving. Without the flush a
    // waiting parent would not see the lines.
    std::fflush(stdout);
    return app.exec();
}
