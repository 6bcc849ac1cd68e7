/*
 * Runs one end-to-end purchase against a local development server that is started once for the
 * whole run. Both the API and site host variables point at that server. The test ticks two titles
 * on the all-books page shown in a phone-sized navigation stack, and presses buy. It checks the
 * browser URL the test platform records, then marks the titles bought on the server and
 * reactivates the window through the platform's focus. Teardown releases the stack, flushes
 * deferred deletes and drains the library before the platform goes.
 */
#include "AwaitTask.h"
#include "DevServer.h"
#include "DrainLibrary.h"
#include "TestPlatform.h"
#include "catalogue/BookListModel.h"
#include "catalogue/SearchProviders.h"
#include "compact/AllBooksPage.h"
#include "compact/BookItemVertical.h"
#include "compact/MainPage.h"
#include "compact/TitleList.h"
#include "kit/NavigationStack.h"
#include "network/NetworkBloc.h"
#include "settings/Preferences.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace zelvo;
using devserver::DevServer;
using devserver::ServerConfig;

namespace {

// Reads the id of every row in the model, putting -1 for a row without an id, so the test can
// check which titles are still listed.
QList<qint64> idsOf(const BookListModel* model) {
    QList<qint64> ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->itemAt(row).id.value_or(-1);
    return ids;
}

} // namespace

// A multi-title purchase against the local server: the bought titles leave the shop's list and
// the selection once the user comes back to the window.
class TestCompactPurchase : public QObject {
    Q_OBJECT

    QTemporaryDir serverData_;
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<testing::TestPlatform> platform_;

    // Counts the server's recorded requests for the catalogue path. Comparing counts taken before
    // and after an event shows whether that event reached the server.
    int catalogueRequests() const {
        int count = 0;
        for (const auto& request : server_->requests())
            count += request.path == QLatin1String("/v2/media");
        return count;
    }

private Q_SLOTS:
    // Forty titles are enough for the page to show the three rows the test waits for. A zero from
    // listen fails the whole run before any test starts.
    void initTestCase() {
        ServerConfig config;
        config.titleCount = 40;
        config.dataFolder = serverData_.path();
        server_ = std::make_unique<DevServer>(config);
        QVERIFY(server_->listen() != 0);
        // Both hosts are set before any page or network object is created in the test, so every
        // request goes to the local server.
        qputenv("ZELVO_API_HOST", server_->baseUrl().toUtf8());
        qputenv("ZELVO_SITE_HOST", server_->baseUrl().toUtf8());
    }
    void cleanupTestCase() { server_.reset(); }

    void boughtTitlesLeaveTheShopOnReturn() {
        platform_ = std::make_unique<testing::TestPlatform>();
        // Preferences are initialised before the token is stored. The token belongs to the
        // server's demo login, which is also the account the purchase is later recorded for.
        testing::await(Preferences::instance().init());
        const QString login = server_->config().demoLogin;
        testing::await(Preferences::instance().setToken(server_->tokenFor(login)));
        NetworkBloc::instance().getAll();

        auto stack = std::make_unique<NavigationStack>();
        stack->resize(390, 844);
        stack->setRoot(new MainPage(*stack));
        auto* page = AllBooksPage::page(Pages::allBooks, *stack);
        stack->push(page);
        stack->show();
        // Waits up to 20 s for at least three titles: two get ticked, and at least one is left
        // over.
        QTRY_VERIFY_WITH_TIMEOUT(page->titles()->rowCount() >= 3, 20000);
        page->selection()->toogleOpened();
        TitleList* list = page->list();
        for (int row = 0; row < 2; ++row) {
            // Clicks the centre of the check box area inside the visual rectangle of each of the
            // first two rows.
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              BookItemVertical::checkBoxRect(rect).center());
        }
        const QList<qint64> ticked = page->selection()->selectedIds();
        QCOMPARE(ticked.size(), 2);
        page->buyButton()->click();
        // Buying opens exactly one URL in the test platform's browser. Its ids parameter lists the
        // ticked ids comma-separated, in selection order.
        QTRY_COMPARE(platform_->browser->opened.size(), 1);
        const QUrlQuery query(platform_->browser->opened.first());
        QCOMPARE(query.queryItemValue(QStringLiteral("ids")),
                 QStringLiteral("%1,%2").arg(ticked[0]).arg(ticked[1]));

        // Paid on the site; nothing changes here until the window is active again.
        server_->purchase(login, {int(ticked[0]), int(ticked[1])});
        // The baseline is taken after the server-side purchase but before activation, so any later
        // increase comes from the return to the window.
        const int requestsBefore = catalogueRequests();
        platform_->focus->setActive(true);
        // Both bought ids must leave the list, the selection must empty with a total of 0, and a
        // catalogue request must have been made.
        QTRY_VERIFY_WITH_TIMEOUT(!idsOf(page->titles()).contains(ticked[0]), 20000);
        QVERIFY(!idsOf(page->titles()).contains(ticked[1]));
        QTRY_VERIFY(page->selection()->selected().isEmpty());
        QCOMPARE(page->selection()->totalPrice(), 0);
        QVERIFY(catalogueRequests() > requestsBefore);

        // Only the first return synchronises: a run says so as it starts.
        QTRY_VERIFY(!NetworkBloc::instance().isSynchronising());
        QSignalSpy runs(&NetworkBloc::instance(), &NetworkBloc::progressChanged);
        platform_->focus->setActive(false);
        platform_->focus->setActive(true);
        QCOMPARE(runs.size(), 0);

        // Order of teardown: the stack and its pages go first, their deferred deletes are
        // delivered, the library is drained, and only then is the platform dropped.
        stack.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testing::drainLibrary();
        platform_.reset();
    }
};

QTEST_MAIN(TestCompactPurchase)
#include "tst_compact_purchase.moc"
