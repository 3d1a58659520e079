// Long operations and the work that waits for their end. A quit asks every
// operation at work to stop and waits for them; an operation that starts after
// the quit was asked for, before the quit has run (a run begun by a key queued
// ahead of the quit), is stopped as it starts, so the quit is not held back by
// it. Once the quit has run, a new operation starts unhindered.
#include <QTest>

#include "framework/ui/LongOperation.h"

using namespace glyphnote;

class tst_longoperation : public QObject
{
    Q_OBJECT

private slots:
    void stopAskedOnceAndKept();
    void operationBegunBeforeTheQuitRunsIsStopped();
};

void tst_longoperation::stopAskedOnceAndKept()
{
    int asked = 0;
    const LongOperation operation([&] { ++asked; });
    QVERIFY(!operation.stopRequested());
    LongOperation::requestStopAll();
    LongOperation::requestStopAll();
    QVERIFY(operation.stopRequested());
    QCOMPARE(asked, 1);
}

void tst_longoperation::operationBegunBeforeTheQuitRunsIsStopped()
{
    // Drains what the previous test left for the event loop.
    QTRY_VERIFY(!LongOperation::anyRunning());
    bool quitRan = false;
    {
        const LongOperation first([] {});
        LongOperation::requestStopAll();
        LongOperation::whenNoneRunning([&] { quitRan = true; });
    }
    QVERIFY(!quitRan); // it runs from the event loop
    {
        bool askedToStop = false;
        const LongOperation second([&] { askedToStop = true; });
        QVERIFY(second.stopRequested());
        QVERIFY(askedToStop);
        QCoreApplication::processEvents();
        QVERIFY(!quitRan); // still held by the second one
    }
    QTRY_VERIFY(quitRan);

    const LongOperation afterTheQuit([] {});
    QVERIFY(!afterTheQuit.stopRequested());
}

QTEST_GUILESS_MAIN(tst_longoperation)
#include "tst_longoperation.moc"
