#include "TestSupport.h"

#include <QtTest>

class TstStorage : public QObject {
    Q_OBJECT
private slots:
    void rootFollowsXdgDataHome()
    {
        TempStorage storage;
        QVERIFY(storage.root().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    }
};

QTEST_GUILESS_MAIN(TstStorage)
#include "tst_storage.moc"
