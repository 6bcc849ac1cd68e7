#include "AwaitTask.h"
#include "ServerFixture.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "network/PaymentsHelper.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"

#include <QTest>

using namespace zelvo;
using testing::await;
using testing::ServerFixture;

class RootViewSyncTest : public QObject {
    Q_OBJECT

private slots:
    void startFillsTheLibraryAndActivationRechecksPayments();
};

void RootViewSyncTest::startFillsTheLibraryAndActivationRechecksPayments() {
    ServerFixture fixture(30);
    fixture.signInDemo();
    auto engine = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
    engine->show();
    await(zelvo::main());
    auto* root = qobject_cast<MyApp*>(engine->root());
    QVERIFY(root);

    // The catalogue is refilled from the server without anybody asking.
    BooksDao& dao = *await(DbSingleton::instance().getDb());
    QTRY_COMPARE_WITH_TIMEOUT(await(dao.countContents()).size(), 30, 10000);
    QTRY_VERIFY(!await(dao.getAllBooksPurchasedUpDesc()).isEmpty() ||
                !await(dao.getAllAudiosPurchasedUpDesc()).isEmpty());

    // Coming back to the window re-checks a title whose payment page was opened.
    Items pending;
    pending.id = fixture.server().catalogue().titles().first().id;
    await(PaymentsHelper::instance().openPayments(pending));
    fixture.server().clearRequests();
    Q_EMIT root->windowBecameActive();
    QTRY_COMPARE(fixture.requestsTo(QStringLiteral("/v2/media")).size(), 1);
    QVERIFY(fixture.requestsTo(QStringLiteral("/v2/media"))
                .first()
                .query.startsWith(QStringLiteral("id=%1&").arg(*pending.id)));
    engine.reset(); // the window goes before the application object it reads from
}

QTEST_MAIN(RootViewSyncTest)
#include "tst_root_view_sync.moc"
