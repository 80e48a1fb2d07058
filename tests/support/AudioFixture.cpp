#include "AudioFixture.h"

#include "app/App.h"
#include "app/Cls.h"
#include "app/Pge.h"
#include "app/Screen.h"
#include "ast/Qrn.h"
#include "ast/Str.h"
#include "StandInShw.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

AudioFixture::AudioFixture(const QString& contentRoot)
    : server(contentRoot) {}

AudioFixture::~AudioFixture() {
    server.stop();
}

bool AudioFixture::start() {
    if (!server.start())
        return false;
    server.installUrls(run.storage());
    if (!run.start())
        return false;
    App* app = run.app();
    app->remPge(app->current());
    shw = new StandInShw();
    app->addPge(shw);
    return app->current() == shw;
}

void AudioFixture::leaveShw() {
    App* app = run.app();
    app->remPge(app->current());
    app->addPge(Cls::getPge(Pge::P_Hme));
    shw = nullptr;
}

QString makeShortContent(QTemporaryDir& dir, int chp, int pages, int ms) {
    const QString folder =
        dir.path() + QStringLiteral("/Audio-quran/_qaari1/") + Str::threeDgt(unsigned(chp));
    QDir().mkpath(folder);
    for (int k = 1; k <= pages; ++k) {
        const QString wav = dir.path() + QStringLiteral("/tone.wav");
        const QString mp3 = folder + QStringLiteral("/Page") +
                            Str::threeDgt(unsigned(Qrn::getQrnPge(chp, k))) +
                            QStringLiteral(".mp3");
        const QString seconds = QString::number(ms / 1000.0, 'f', 3);
        if (QProcess::execute(QStringLiteral("sox"),
                              {QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-r"),
                               QStringLiteral("44100"), QStringLiteral("-c"), QStringLiteral("1"),
                               QStringLiteral("-b"), QStringLiteral("16"), wav,
                               QStringLiteral("synth"), seconds, QStringLiteral("sine"),
                               QString::number(300 + 100 * k), QStringLiteral("gain"),
                               QStringLiteral("-6")}) != 0)
            return QString();
        if (QProcess::execute(QStringLiteral("lame"),
                              {QStringLiteral("--quiet"), QStringLiteral("-b"),
                               QStringLiteral("96"), wav, mp3}) != 0)
            return QString();
    }
    return dir.path();
}
