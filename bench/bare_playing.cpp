// The bare program beside rss_playing: plain Qt that shows and plays what the app's playing run
// does. It registers the same fonts, lays out the same page's text (the chapter and page the app
// ends on, Arabic, size "m") in a QTextDocument in one painted QGraphicsView of the same size,
// then plays the same five recordings one after another through a QMediaPlayer and a
// QAudioOutput into the same kind of null sink, and prints its resident memory in bytes when
// the sixth has started. Left out: the home screen's data files, artwork and controls the app
// has loaded on the way, the other two texts, the reading screen's controls, and the app's own
// player (its decoder and stretcher, or the media service of a desktop's native player).
#include "BarePage.h"
#include "SinkCapture.h"

#include "platform/FontRegistry.h"
#include "services/DataSet.h"

#include <QApplication>
#include <QAudioOutput>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv) {
    // bare_playing CONTENT CHAPTER PAGES: the recordings lie in CONTENT as the app's do.
    if (argc < 4)
        return 2;
    QTemporaryDir storage;
    qputenv("XDG_DATA_HOME", storage.path().toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
    const QString content = QString::fromLocal8Bit(argv[1]);
    const int chapter = QByteArray(argv[2]).toInt();
    const int pages = QByteArray(argv[3]).toInt();

    FontRegistry::registerAll();
    DataSet data;
    if (!BarePage::readPageDivision(data) ||
        !BarePage::read(data.qrnTxtAr, "qrnTxtAr.txt", QLatin1Char('@')))
        return 1;
    QGraphicsScene scene(0, 0, 600, 1000);
    BarePage::addPage(scene, data, chapter, pages, true);
    QGraphicsView view(&scene);
    BarePage::show(view);

    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    int page = 1;
    int rc = 1;
    const auto play = [&] {
        player.setSource(QUrl::fromLocalFile(reciterPage(content, chapter, page)));
        player.play();
    };
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia && page < pages) {
                             ++page;
                             play();
                         } else if (status == QMediaPlayer::BufferedMedia && page == pages) {
                             // Measured once the last page sounds, as the app is.
                             QTimer::singleShot(500, &app, [&] {
                                 std::printf("%lld\n", qlonglong(residentBytes()));
                                 rc = 0;
                                 app.quit();
                             });
                         }
                     });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &app, [&] { app.quit(); });
    QTimer::singleShot((pages * 20 + 60) * 1000, &app, &QCoreApplication::quit);
    play();
    app.exec();
    return rc;
}
