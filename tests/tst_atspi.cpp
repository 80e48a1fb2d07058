// The accessible tree as a screen reader gets it: the real app under a private X server, its
// accessibility bridge on a private session bus with its own AT-SPI bus, and the tree read by
// pyatspi in another process. The environment's own session bus, if any, is never used.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <csignal>
#include <unistd.h>

namespace {
const QString LAUNCHER = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString PYTHON = QStringLiteral("/usr/bin/python3");

// A helper process that is ended, by force, when the test ends, together with the processes
// it started: it leads a process group of its own.
struct Helper {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    Helper() {
        process->setChildProcessModifier([] { ::setsid(); });
    }
    ~Helper() {
        if (process->state() != QProcess::NotRunning) {
            ::kill(-pid_t(process->processId()), SIGKILL);
            process->waitForFinished(5000);
        }
    }
};

// The first line a process prints, within `ms`.
QByteArray firstLine(QProcess& p, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!p.canReadLine() && clock.elapsed() < ms && p.state() != QProcess::NotRunning)
        p.waitForReadyRead(200);
    return p.readLine().trimmed();
}

QJsonObject findNode(const QJsonArray& nodes, const QString& role, const QString& name) {
    for (const QJsonValue& v : nodes) {
        const QJsonObject o = v.toObject();
        if (o.value("role").toString() == role && o.value("name").toString() == name)
            return o;
    }
    return {};
}

QString listing(const QJsonArray& nodes) {
    QString out;
    for (const QJsonValue& v : nodes) {
        const QJsonObject o = v.toObject();
        out += QString(o.value("path").toArray().size() * 2, QLatin1Char(' ')) +
               o.value("role").toString() + QLatin1Char(' ') + o.value("name").toString() +
               QLatin1Char('\n');
    }
    return out;
}
// A desktop of its own for the app: a private session bus, X server and AT-SPI bus.
struct Desktop {
    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcessEnvironment env;
    Helper bus;
    Helper x;
    Helper launcher;
    Helper app;

    // What the tests need and is not installed, or empty.
    static QString missingTool() {
        for (const QString& tool : {QStringLiteral("Xvfb"), QStringLiteral("dbus-daemon")}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                return tool + " is not installed (scripts/deps.sh installs it)";
        }
        if (!QFileInfo::exists(LAUNCHER) || !QFileInfo::exists(PYTHON))
            return "at-spi2-core or python3 is not installed (scripts/deps.sh installs them)";
        if (QProcess::execute(PYTHON, {"-c", "import pyatspi"}) != 0)
            return "python3-pyatspi is not installed (scripts/deps.sh installs it)";
        return QString();
    }

    void start() {
        QVERIFY(home.isValid() && runtime.isValid());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // A session bus of our own: the one of the environment, if any, stays out of it.
        env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY",
                                 "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", runtime.path());

        bus.process->setProcessEnvironment(env);
        bus.process->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        const QByteArray address = firstLine(*bus.process, 20000);
        QVERIFY2(!address.isEmpty(), bus.process->readAllStandardError().constData());
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(address));

        x.process->setProcessEnvironment(env);
        x.process->start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                                  "720x1200x24"});
        const QByteArray display = firstLine(*x.process, 30000);
        QVERIFY2(!display.isEmpty(), x.process->readAllStandardError().constData());
        env.insert("DISPLAY", QStringLiteral(":") + QString::fromUtf8(display));

        // The AT-SPI bus and its registry, announced on the session bus as a desktop does.
        launcher.process->setProcessEnvironment(env);
        launcher.process->start(LAUNCHER, {"--launch-immediately"});
        QVERIFY(launcher.process->waitForStarted(10000));
        QProcess ask;
        ask.setProcessEnvironment(env);
        bool announced = false;
        for (int i = 0; i < 100 && !announced; ++i) {
            ask.start("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"});
            announced = ask.waitForFinished(10000) && ask.exitCode() == 0;
            if (!announced)
                QTest::qWait(200);
        }
        QVERIFY2(announced, ask.readAllStandardError().constData());
    }

    // The app as a user starts it, with its bridge switched on as a screen reader would.
    void startApp() {
        QProcessEnvironment appEnv = env;
        appEnv.insert("QT_QPA_PLATFORM", "xcb");
        appEnv.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        app.process->setProcessEnvironment(appEnv);
        app.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.process->start(QStringLiteral(MIRVALE_BIN_DIR "/mirvale"), {});
        QVERIFY(app.process->waitForStarted(10000));
    }

    // The desktop with the app started on it; a failure ends the test.
    void startWithApp() {
        start();
        if (!QTest::currentTestFailed())
            startApp();
    }

    // Presses the objects named, one after another, through AT-SPI and returns what was heard.
    QJsonObject press(const QStringList& names) {
        const QString presser = QFINDTESTDATA("atspi/press_and_listen.py");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(PYTHON, QStringList{presser} + names);
        if (!p.waitForFinished(240000) || p.exitCode() != 0)
            qWarning("%s", p.readAllStandardError().constData());
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }
};
} // namespace

// `desktop`, a desktop with the app started on it; the test is skipped where the tools are
// missing and ends where the desktop fails.
#define DESKTOP_WITH_APP(desktop)                                                                  \
    if (const QString missing = Desktop::missingTool(); !missing.isEmpty())                        \
        QSKIP(qPrintable(missing));                                                                \
    Desktop desktop;                                                                               \
    desktop.startWithApp();                                                                        \
    if (QTest::currentTestFailed())                                                                \
    return

class TstAtspi : public QObject {
    Q_OBJECT
private slots:
    void treeReadThroughAtspi() {
        if (const QString missing = Desktop::missingTool(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        const QString script = QFINDTESTDATA("atspi/read_tree.py");
        QVERIFY(!script.isEmpty());

        Desktop desktop;
        desktop.startWithApp();
        if (QTest::currentTestFailed())
            return;
        QProcessEnvironment& env = desktop.env;

        QProcess reader;
        reader.setProcessEnvironment(env);
        reader.start(PYTHON, {script, "بخوان", "بخوان", "paragraph"});
        QVERIFY(reader.waitForFinished(240000));
        QCOMPARE(reader.exitCode(), 0);
        const QJsonObject result = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
        const QJsonArray before = result.value("before").toArray();
        const QJsonArray after = result.value("after").toArray();
        QVERIFY2(!before.isEmpty(), reader.readAllStandardError().constData());

        // The home screen: the window, the screen, its buttons and the chapter list.
        QVERIFY2(!findNode(before, "application", "mirvale").isEmpty(),
                 qPrintable(listing(before)));
        bool frame = false;
        for (const QJsonValue& v : before)
            frame = frame || v.toObject().value("role").toString() == QLatin1String("frame");
        QVERIFY(frame);
        QVERIFY(!findNode(before, "panel", "خانه").isEmpty());
        for (const char* button : {"بخوان", "آیه", "صفحه قرآن", "تنظیمات", "درباره"}) {
            const QJsonObject b = findNode(before, "push button", QString::fromUtf8(button));
            QVERIFY2(!b.isEmpty(), button);
            QVERIFY(b.value("states").toArray().contains("enabled"));
        }
        const QJsonObject list = findNode(before, "list", "سوره‌ها");
        QVERIFY2(!list.isEmpty(), qPrintable(listing(before)));
        QCOMPARE(list.value("children").toInt(), 114);
        const QJsonObject first = findNode(before, "list item", "۱. فاتحه");
        QVERIFY(first.value("states").toArray().contains("selected"));
        QVERIFY(!findNode(before, "list item", "۱۱۴. ناس").isEmpty());
        QVERIFY(!findNode(before, "list item", "۲. بقره")
                     .value("states")
                     .toArray()
                     .contains("selected"));

        // Pressed through the bridge, Read opens the reading screen, whose page reads as text.
        QVERIFY2(!findNode(after, "panel", "خواندن").isEmpty(), qPrintable(listing(after)));
        const QJsonObject page = findNode(after, "paragraph", "متن صفحه");
        QVERIFY2(!page.isEmpty(), qPrintable(listing(after)));
        const QString text = page.value("text").toString();
        QVERIFY2(text.startsWith(QStringLiteral("بِسْمِ")), qPrintable(text));
        QVERIFY(text.size() > 100);
        QVERIFY(!findNode(after, "push button", "بازگشت").isEmpty());

        // A reader listening hears the focus move to the pressed button and the screens change.
        QStringList events;
        for (const QJsonValue& v : result.value("events").toArray())
            events << v.toArray().at(0).toString() + QLatin1Char(' ') +
                          v.toArray().at(1).toString();
        QVERIFY2(events.contains(QStringLiteral("object:state-changed:focused بخوان")),
                 qPrintable(events.join(QLatin1Char('\n'))));
        // The reading screen's controls came into the tree once its entry had ended.
        QVERIFY2(events.contains(QStringLiteral("object:children-changed:add خواندن")),
                 qPrintable(events.join(QLatin1Char('\n'))));

        // Back home, through the reading screen's Back; then the keypad, pressed as a screen
        // reader presses: under the open keypad the page button is out of reach, and the entry
        // typed is told.
        const QString presser = QFINDTESTDATA("atspi/press_and_listen.py");
        QVERIFY(!presser.isEmpty());
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(PYTHON, {presser, "بازگشت", "صفحه قرآن", "صفحه قرآن", "۴"});
        QVERIFY(second.waitForFinished(240000));
        QCOMPARE(second.exitCode(), 0);
        const QJsonObject told = QJsonDocument::fromJson(second.readAllStandardOutput()).object();
        const QJsonArray pressed = told.value("pressed").toArray();
        QCOMPARE(pressed.size(), 4);
        QVERIFY2(pressed.at(0).toBool() && pressed.at(1).toBool(),
                 second.readAllStandardError().constData());
        QVERIFY2(!pressed.at(2).toBool(), "the page button took a press under the keypad");
        QVERIFY(pressed.at(3).toBool());
        const QJsonArray tree = told.value("tree").toArray();
        int dialogs = 0;
        for (const QJsonValue& v : tree)
            dialogs += v.toObject().value("role").toString() == QLatin1String("dialog") ? 1 : 0;
        QCOMPARE(dialogs, 1);
        QVERIFY2(findNode(tree, "push button", "صفحه قرآن").isEmpty(), qPrintable(listing(tree)));
        QStringList heard;
        for (const QJsonValue& v : told.value("events").toArray()) {
            const QJsonArray e = v.toArray();
            heard << e.at(0).toString() + QLatin1Char(' ') + e.at(1).toString() + QLatin1Char(' ') +
                         e.at(2).toString();
        }
        // The home screen came with the focus on Read, the keypad with it on its OK, and the
        // digit typed is read out from the entry.
        QVERIFY2(heard.contains(QStringLiteral("object:state-changed:focused push button بخوان")),
                 qPrintable(heard.join(QLatin1Char('\n'))));
        QVERIFY2(heard.contains(QStringLiteral("object:state-changed:focused push button تأیید")),
                 qPrintable(heard.join(QLatin1Char('\n'))));
        QVERIFY2(heard.contains(QStringLiteral("object:property-change:accessible-name label 4")),
                 qPrintable(heard.join(QLatin1Char('\n'))));
    }

    void panelsReadAndReturnTheFocus_data() {
        QTest::addColumn<QStringList>("opening");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("dialog");
        // A control or text the panel must show a screen reader.
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("shown");
        QTest::addRow("search") << QStringList{"جستجو"} << "جستجو"
                                << "جستجو"
                                << "text"
                                << "واژه‌های جستجو";
        QTest::addRow("bookmarks") << QStringList{"نشانه‌ها"} << "نشانه‌ها"
                                   << "نشانه‌ها"
                                   << "label"
                                   << "هنوز نشانه‌ای نیست";
        QTest::addRow("downloads") << QStringList{"تنظیمات", "دریافت تلاوت‌ها"}
                                   << "دریافت تلاوت‌ها"
                                   << "دریافت تلاوت‌ها"
                                   << "push button"
                                   << "2 بقره: نگه‌داشته نیست";
    }
    void panelsReadAndReturnTheFocus() {
        // A panel opened through AT-SPI reads in the interface's language (Persian at first
        // start), takes the focus on its OK, and gives it back to its opener when OK closes it.
        QFETCH(QStringList, opening);
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        QFETCH(QString, role);
        QFETCH(QString, shown);
        DESKTOP_WITH_APP(desktop);
        const QJsonObject opened = desktop.press(opening);
        for (const QJsonValue& p : opened.value("pressed").toArray())
            QVERIFY2(p.toBool(), qPrintable(listing(opened.value("tree").toArray())));
        const QJsonArray tree = opened.value("tree").toArray();
        const QJsonObject panel = findNode(tree, "dialog", dialog);
        QVERIFY2(!panel.isEmpty(), qPrintable(listing(tree)));
        // Every name in the panel is Persian: no Latin letter.
        const QJsonArray at = panel.value("path").toArray();
        int inside = 0;
        for (const QJsonValue& v : tree) {
            const QJsonObject o = v.toObject();
            const QJsonArray path = o.value("path").toArray();
            bool below = path.size() > at.size();
            for (qsizetype i = 0; below && i < at.size(); ++i)
                below = path.at(i) == at.at(i);
            if (!below)
                continue;
            ++inside;
            QVERIFY2(!o.value("name").toString().contains(QRegularExpression("[A-Za-z]")),
                     qPrintable(o.value("role").toString() + ' ' + o.value("name").toString()));
        }
        QVERIFY2(inside > 0, qPrintable(listing(tree)));
        QVERIFY2(!findNode(tree, role, shown).isEmpty(), qPrintable(listing(tree)));
        const auto focused = [](const QJsonObject& told) {
            QStringList out;
            for (const QJsonValue& v : told.value("events").toArray()) {
                const QJsonArray e = v.toArray();
                if (e.at(0).toString() == QLatin1String("object:state-changed:focused"))
                    out << e.at(1).toString() + ' ' + e.at(2).toString();
            }
            return out;
        };
        QVERIFY2(focused(opened).contains(QStringLiteral("push button تأیید")),
                 qPrintable(focused(opened).join('\n')));
        const QJsonObject closed = desktop.press({QStringLiteral("تأیید")});
        QVERIFY(closed.value("pressed").toArray().at(0).toBool());
        QVERIFY(findNode(closed.value("tree").toArray(), "dialog", dialog).isEmpty());
        QVERIFY2(!focused(closed).isEmpty() &&
                     focused(closed).last() == QStringLiteral("push button ") + opener,
                 qPrintable(focused(closed).join('\n')));
    }

    void announcements_data() {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        // A settings row tells the value an arrow gave it.
        QTest::addRow("settings value")
            << QStringList{"تنظیمات", "بعدی: سایز متن"} << "object:property-change:accessible-name"
            << "panel" << QString::fromUtf8("سایز متن: ");
        // With the focus kept on the arrow, the row's new value is told as news too.
        QTest::addRow("settings value told")
            << QStringList{"تنظیمات", "بعدی: سایز متن"} << "object:text-changed:insert"
            << "status bar" << QString::fromUtf8("سایز متن: ");
        // The language button keeps the focus and tells what it offers now, in English.
        QTest::addRow("language switched")
            << QStringList{"تغییر به انگلیسی"} << "object:text-changed:insert"
            << "status bar" << QString::fromUtf8("Switch to Persian");
        // The player tells that its recording could not be fetched (nothing serves it here).
        QTest::addRow("connection failed")
            << QStringList{"بخوان", "تلاوت"} << "object:property-change:accessible-name"
            << "" << QString::fromUtf8("اتصال ناموفق");
        // The keypad's entry and the new page label after a page turn are told as news of the
        // focused control, with the text itself (Baqara's page 4 of the book, after page 3).
        QTest::addRow("keypad entry")
            << QStringList{"صفحه قرآن", "۳", "۰"} << "object:text-changed:insert"
            << "status bar" << QString::fromUtf8("۳۰");
        QTest::addRow("page label")
            << QStringList{"صفحه قرآن", "۳", "تأیید", "صفحه بعد"} << "object:text-changed:insert"
            << "status bar" << QString::fromUtf8("بقره (آیات 17 تا 24)");
        // Down in the page text moves the caret to the next line, which a screen reader reads.
        QTest::addRow("caret") << QStringList{"بخوان", "focus:متن صفحه", "key:Down"}
                               << "object:text-caret-moved"
                               << "paragraph" << QString::fromUtf8("متن صفحه");
        // Tab goes row by row from the top: past the footer's last button it comes round to
        // the header's language button, before the chapter list under it.
        QTest::addRow("tab round to the top")
            << QStringList{"focus:بخوان", "key:Tab", "key:Tab", "key:Tab"}
            << "object:state-changed:focused"
            << "push button" << QString::fromUtf8("تغییر به انگلیسی");
        // The copy toast comes as an alert.
        QTest::addRow("toast") << QStringList{"بخوان", "اشتراک"} << "object:state-changed:showing"
                               << "alert" << QString::fromUtf8("در کلیپبورد ذخیره شد");
    }
    void announcements() {
        // What a sighted user sees change, a screen reader listening on AT-SPI hears.
        QFETCH(QStringList, presses);
        QFETCH(QString, event);
        QFETCH(QString, role);
        QFETCH(QString, name);
        DESKTOP_WITH_APP(desktop);
        const QJsonObject told = desktop.press(presses);
        const QJsonArray pressed = told.value("pressed").toArray();
        QCOMPARE(pressed.size(), presses.size());
        for (int i = 0; i < pressed.size(); ++i)
            QVERIFY2(pressed.at(i).toBool(),
                     qPrintable(presses.at(i) + '\n' + listing(told.value("tree").toArray())));
        QStringList heard;
        bool found = false;
        for (const QJsonValue& v : told.value("events").toArray()) {
            const QJsonArray e = v.toArray();
            heard << e.at(0).toString() + QLatin1Char(' ') + e.at(1).toString() + QLatin1Char(' ') +
                         e.at(2).toString() + QLatin1Char(' ') + e.at(3).toString();
            found =
                found || (e.at(0).toString().startsWith(event) &&
                          (role.isEmpty() || e.at(1).toString() == role) &&
                          (e.at(2).toString().contains(name) || e.at(3).toString().contains(name)));
        }
        if (!found)
            qWarning("%s", qPrintable(heard.join(QLatin1Char('\n'))));
        QVERIFY(found);
    }
};

QTEST_GUILESS_MAIN(TstAtspi)
#include "tst_atspi.moc"
