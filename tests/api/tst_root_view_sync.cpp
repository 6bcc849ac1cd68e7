#include "AwaitTask.h"
#include "KeychainSecureStorage.h"
#include "ServerFixture.h"
#include "base/Completion.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/AuthorsDesktopPage.h"
#include "catalogue/BookListModel.h"
#include "catalogue/CatalogueUnreachable.h"
#include "catalogue/ListPage.h"
#include "desktop/MainPageMacos.h"
#include "desktop/ScreensMacos.h"
#include "kit/CardGrid.h"
#include "kit/NavigationStack.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"
#include "network/ApiService.h"
#include "network/CatalogueRetry.h"
#include "network/NetworkBloc.h"
#include "network/PaymentsHelper.h"
#include "platform/SqlDatabasePlugin.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"

#include <QCoroFuture>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace zelvo;
using testing::await;
using testing::ServerFixture;

namespace {

// The owner-only credential file, whose reads answer only when the test lets them: a credential
// store that takes its time to unlock.
class HeldSecureStorage : public platform::SecureStoragePlugin {
public:
    explicit HeldSecureStorage(const QString& file)
        : file_(host::KeychainSecureStorage::serviceName(), file,
                host::KeychainSecureStorage::Backend::FileOnly) {}

    QCoro::Task<std::optional<QString>> read(QString key) override {
        ++readsWaiting;
        QFuture<void> released = release_.waitable();
        co_await released;
        co_return co_await file_.read(key);
    }
    QCoro::Task<> write(QString key, QString value) override {
        return file_.write(std::move(key), std::move(value));
    }
    QCoro::Task<> remove(QString key) override { return file_.remove(std::move(key)); }
    void release() { release_.complete(); }

    int readsWaiting = 0;

private:
    Completion release_;
    host::KeychainSecureStorage file_;
};

qint64 purchasedRows() {
    auto& sql = requirePlugin<platform::SqlDatabasePlugin>();
    const QString path = await(sql.databasesPath()) + QStringLiteral("/bookV7.db");
    const int handle = await(sql.open(path));
    return await(sql.execute(handle, u"SELECT count(*) FROM items WHERE purchased = 1"_qs))
        .integer(0, 0);
}

} // namespace

class RootViewSyncTest : public QObject {
    Q_OBJECT

private slots:
    void startFillsTheLibraryAndActivationRechecksPayments();
    void startWaitsForTheStoredSignIn();
    void firstStartSaysWhatTheEmptyListsAre();
};

void RootViewSyncTest::startFillsTheLibraryAndActivationRechecksPayments() {
    ServerFixture fixture(30);
    fixture.signInDemo();
    auto engine = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
    engine->show();
    await(zelvo::main(engine.get()));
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

// With a sign-in stored, the synchronisation at start waits until the credential store has
// answered: it goes out with the token, and the purchased titles stay purchased.
void RootViewSyncTest::startWaitsForTheStoredSignIn() {
    ServerFixture fixture(30);
    const QString token = fixture.signInDemo();
    fixture.platform().restart(); // the token stays stored; nothing is loaded yet
    auto held = std::make_unique<HeldSecureStorage>(fixture.platform().secureFile());
    HeldSecureStorage& storage = *held;
    fixture.platform().registry().add<platform::SecureStoragePlugin>(std::move(held));
    fixture.server().clearRequests();

    auto engine = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
    engine->show();
    await(zelvo::main(engine.get()));
    QVERIFY(qobject_cast<MyApp*>(engine->root()));
    QTRY_COMPARE(storage.readsWaiting, 1);
    // A request that needs no sign-in, sent after the start, goes out and is answered; an
    // impatient synchronisation would have sent its own before it.
    ApiService marker;
    QVERIFY(await(marker.getAllAuthors(), std::chrono::seconds(20)).items.has_value());
    QVERIFY(fixture.requestsTo(QStringLiteral("/v2/media")).isEmpty());

    storage.release();
    QTRY_VERIFY(!fixture.requestsTo(QStringLiteral("/v2/media")).isEmpty());
    QCOMPARE(fixture.requestsTo(QStringLiteral("/v2/media")).first().header("authorization"),
             ("Bearer " + token).toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(purchasedRows() > 0, 10000);
    engine.reset();
}

// The page the window's right pane shows now.
template <class Page> Page* shownPage(MyApp* root) {
    auto* main = qobject_cast<MainPageMacos*>(root->navigationStack()->top());
    return main ? qobject_cast<Page*>(main->screens()->page()) : nullptr;
}

// A first start with the server down: the empty lists say the catalogue could not be reached
// and offer a retry (not that everything is bought, not loading for good); it is tried again
// when the window becomes active (at most once in a while) and when the network comes back;
// while that run goes on the lists say they are loading, and they fill when it succeeds.
void RootViewSyncTest::firstStartSaysWhatTheEmptyListsAre() {
    ServerFixture fixture(30);
    fixture.server().addFault(
        testing::fault(QStringLiteral("*"), devserver::FaultKind::Status, 503));
    auto engine = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
    engine->resize(1200, 800);
    engine->show();
    await(zelvo::main(engine.get()));
    auto* root = qobject_cast<MyApp*>(engine->root());
    QVERIFY(root);
    auto* bloc = &NetworkBloc::instance();
    // The activation interval runs on the test's clock, which stands still: however long the
    // failing run below takes on a busy machine, the second activation comes "right after".
    auto* retry = root->findChild<CatalogueRetry*>();
    QVERIFY(retry);
    retry->setClock([] { return qint64(0); });
    QTRY_VERIFY_WITH_TIMEOUT(bloc->lastRunFailed(), 10000);

    auto* navigation = &NavBarCubit::instance();
    navigation->emitState(NavBarState::authors());
    auto* authors = shownPage<AuthorsDesktopPage>(root);
    QVERIFY(authors);
    QTRY_VERIFY(authors->findChild<CatalogueUnreachable*>()->isVisibleTo(authors));
    navigation->emitState(NavBarState::shop());
    auto* shop = shownPage<ListPage>(root);
    QVERIFY(shop);
    QTRY_VERIFY(shop->hasAnswer());
    QCOMPARE(shop->area()->currentWidget()->objectName(), u"catalogueUnreachable"_qs);
    QVERIFY(shop->area()->currentWidget()->findChild<QPushButton*>(u"retrySynchronisation"_qs));

    // Coming back to the window retries once; a second activation right after does not. A run
    // asks for the catalogue once (its descriptions are another request to the same path).
    const auto catalogueRequests = [&] {
        int count = 0;
        for (const auto& request : fixture.requestsTo(QStringLiteral("/v2/media")))
            count += request.query.contains(u"purchased"_qs) ? 1 : 0;
        return count;
    };
    fixture.server().clearRequests();
    Q_EMIT root->windowBecameActive();
    QTRY_COMPARE(catalogueRequests(), 1);
    QTRY_VERIFY(!bloc->isSynchronising());
    // The activation decides at once: a retry would have started a run before it returned.
    QSignalSpy runs(bloc, &NetworkBloc::progressChanged);
    Q_EMIT root->windowBecameActive();
    QCOMPARE(runs.size(), 0);
    QVERIFY(!bloc->isSynchronising());
    QCOMPARE(catalogueRequests(), 1);
    QVERIFY(bloc->lastRunFailed());

    // The network comes back and the server answers, slowly: loading, then the list.
    fixture.server().clearFaults();
    auto slow = testing::fault(QStringLiteral("/v2/media"), devserver::FaultKind::Slow, 200, 1);
    slow.delayMs = 1500;
    fixture.server().addFault(slow);
    fixture.platform().connectivity->setConnected(false);
    fixture.platform().connectivity->setConnected(true);
    QTRY_VERIFY(bloc->isSynchronising());
    QTRY_COMPARE(shop->area()->currentIndex(), 0); // loading
    QTRY_VERIFY_WITH_TIMEOUT(bloc->isSynchronised(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(shop->model()->rowCount() > 0, 10000);
    QCOMPARE(shop->area()->currentWidget(), shop->grid());
    navigation->emitState(NavBarState::authors());
    authors = shownPage<AuthorsDesktopPage>(root);
    QTRY_VERIFY(authors->model()->rowCount() > 0);
    engine.reset();
}

QTEST_MAIN(RootViewSyncTest)
#include "tst_root_view_sync.moc"
