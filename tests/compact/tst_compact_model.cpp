/*
 * Checks three parts of the compact model without any page. AllBooksPageProvider keeps ticked
 * titles and sums their price texts. PaymentsHelper::purchasePage puts the session token and ids
 * into the purchase URL. SearchBloc matches typed text and ignores an answer for text that was
 * replaced. Searches run on a TestPlatform with an in-memory provider, and answeredAfter lets a
 * test decide when each answer arrives.
 */
#include "AwaitTask.h"
#include "LogCapture.h"
#include "TestPlatform.h"
#include "catalogue/SearchBloc.h"
#include "catalogue/SearchProviders.h"
#include "network/PaymentsHelper.h"

#include <QCoroFuture>
#include <QPromise>
#include <QTest>
#include <QUrlQuery>
#include <array>

using namespace zelvo;

namespace {

// A title as the selection sees it: an id, a price as text, and a purchased flag where non-zero
// means bought.
Items title(qint64 id, const QString& price, qint64 purchased = 0) {
    Items item;
    item.id = id;
    item.pricesum = price;
    item.purchased = purchased;
    return item;
}

Items named(qint64 id, const QString& name) {
    Items item;
    item.id = id;
    item.title = name;
    return item;
}

// Suspends until the gate's future finishes, then yields the fixed answer, so the test orders
// answers by finishing gates.
QCoro::Task<QList<Items>> answeredAfter(QFuture<void> gate, QList<Items> answer) {
    co_await gate;
    co_return answer;
}

QList<qint64> foundIds(const SearchBloc& bloc) {
    QList<qint64> ids;
    // found() holds row numbers into list(); a row without an id shows as -1.
    for (qsizetype row : bloc.found())
        ids << bloc.list()->at(row).id.value_or(-1);
    return ids;
}

} // namespace

class TestCompactModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void totalReadsPriceTexts_data() {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("warnings");
        // The empty price adds nothing: 15000 + 0 + 9000 = 24000.
        QTest::newRow("plain and empty") << QStringList{"15000", "", "9000"} << qint64(24000) << 0;
        QTest::newRow("digit groups") << QStringList{"15 000", "9 000"} << qint64(24000) << 0;
        // "12x" is not read as a number, so only 5000 counts and at least one warning reaches the
        // zelvo.catalogue category.
        QTest::newRow("malformed counts 0") << QStringList{"12x", "5000"} << qint64(5000) << 1;
        // 3000000000 twice is 6000000000, past the 32-bit range, so the total has to be kept in 64
        // bits.
        QTest::newRow("beyond 32 bits")
            << QStringList{"3000000000", "3000000000"} << qint64(6000000000) << 0;
    }
    void totalReadsPriceTexts() {
        QFETCH(QStringList, prices);
        QFETCH(qint64, total);
        QFETCH(int, warnings);
        testing::LogCapture log("zelvo.catalogue");
        AllBooksPageProvider selection;
        for (int index = 0; index < prices.size(); ++index)
            selection.addToList(title(index + 1, prices[index]));
        QCOMPARE(selection.totalPrice(), total);
        // The expected count is a floor; when none is expected, the next check allows no warning
        // at all.
        QVERIFY(log.warnings.size() >= warnings);
        if (warnings == 0)
            QVERIFY(log.warnings.isEmpty());
    }

    // A title is ticked once, a bought one never; unticking goes by id.
    void selectionFollowsTitleIds() {
        AllBooksPageProvider selection;
        selection.addToList(title(1, "1000"));
        // The repeated id 1 is kept once, and the bought title 2 is not added, leaving id 1 and a
        // total of 1000.
        selection.addToList(title(1, "1000"));
        selection.addToList(title(2, "2000", 1));
        QCOMPARE(selection.selectedIds(), (QList<qint64>{1}));
        QCOMPARE(selection.totalPrice(), 1000);
        // The price differs from the ticked record, yet the title goes, because removal matches
        // the id.
        selection.removeToList(title(1, "999"));
        QVERIFY(selection.selected().isEmpty());
        QCOMPARE(selection.totalPrice(), 0);
    }

    // After the list is read again, ticks keep their titles' new records; titles gone or bought
    // meanwhile leave the selection, and the total follows.
    void ticksFollowARequery() {
        AllBooksPageProvider selection;
        for (qint64 id : {1, 2, 3})
            selection.addToList(title(id, "1000"));
        // Title 3 is now bought and title 2 is no longer listed, so both leave; title 1 takes its
        // new price of 2500; title 4 was never ticked and stays out.
        selection.followListed({title(3, "1000", 1), title(1, "2500"), title(4, "7")});
        QCOMPARE(selection.selectedIds(), (QList<qint64>{1}));
        QCOMPARE(selection.selected().first().pricesum, QStringLiteral("2500"));
        QCOMPARE(selection.totalPrice(), 2500);
        // isSelected also goes by id, so a record with an empty price still finds title 1.
        QVERIFY(selection.isSelected(title(1, "")));
    }

    void purchasePageEncodesEveryValue_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("idsShown");
        // The token holds URL separators and a space; ids are shown comma-joined in the order
        // given.
        QTest::newRow("token with & + #")
            << QStringLiteral("a&b+c#d e") << QList<qint64>{12, 7} << QStringLiteral("12,7");
        QTest::newRow("nothing ticked") << QStringLiteral("t") << QList<qint64>{} << QString();
    }
    void purchasePageEncodesEveryValue() {
        QFETCH(QString, token);
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, idsShown);
        const QUrl page = PaymentsHelper::purchasePage(token, ids);
        QVERIFY(page.isValid());
        QCOMPARE(page.path(), QStringLiteral("/newapi/order/buymedias"));
        const QUrlQuery query(page);
        // Exactly sessionID, ids and format; with no ids the ids item is still sent, empty.
        QCOMPARE(query.queryItems().size(), 3);
        // Fully decoded, the value must equal the token character for character, which needs the
        // &, +, # and space encoded.
        QCOMPARE(query.queryItemValue(QStringLiteral("sessionID"), QUrl::FullyDecoded), token);
        QCOMPARE(query.queryItemValue(QStringLiteral("ids")), idsShown);
        QCOMPARE(query.queryItemValue(QStringLiteral("format")), QStringLiteral("html"));
        // ids and format must be the last two items, in that order, in the encoded URL.
        QVERIFY(page.toString(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("&ids=") + idsShown + QStringLiteral("&format=html")));
    }

    void searchFindsBothScripts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint64>>("found");
        QTest::newRow("Cyrillic") << QStringLiteral("КУН") << QList<qint64>{1, 2};
        QTest::newRow("Latin into Cyrillic") << QStringLiteral("kun") << QList<qint64>{1, 2};
        QTest::newRow("Latin form of the title") << QStringLiteral("o'tgan") << QList<qint64>{1};
        // Empty text lists all three titles; text that matches none ends in the fail state with
        // nothing found.
        QTest::newRow("everything for nothing typed") << QString() << QList<qint64>{1, 2, 3};
        QTest::newRow("nothing") << QStringLiteral("zzz") << QList<qint64>{};
    }
    void searchFindsBothScripts() {
        QFETCH(QString, typed);
        QFETCH(QList<qint64>, found);
        testing::TestPlatform platform;
        SearchBloc bloc([]() -> QCoro::Task<QList<Items>> {
            co_return QList<Items>{named(1, QStringLiteral("Ўтган кунлар")),
                                   named(2, QStringLiteral("Кеча ва кундуз")),
                                   named(3, QStringLiteral("Сариқ девни миниб"))};
        });
        QCOMPARE(bloc.state(), SearchBloc::State::initial);
        bloc.searchWord(typed);
        // The search answers asynchronously, so the test waits for the state to leave initial.
        QTRY_VERIFY(bloc.state() != SearchBloc::State::initial);
        QCOMPARE(bloc.state(),
                 found.isEmpty() ? SearchBloc::State::fail : SearchBloc::State::success);
        QCOMPARE(foundIds(bloc), found);
    }

    // The first text's query answers after the second one's: the page ends on the second text.
    void lastTextWinsOverALateAnswer() {
        testing::TestPlatform platform;
        std::array<QPromise<void>, 2> gates;
        int asked = 0;
        const QList<Items> list{named(1, QStringLiteral("Ўтган кунлар")),
                                named(2, QStringLiteral("Кеча ва кундуз"))};
        // Each query takes the next gate: the first text gets gates[0], the second gates[1].
        SearchBloc bloc([&]() { return answeredAfter(gates[asked++].future(), list); });
        // start() puts each promise in the running state, so a later finish() completes its
        // future.
        for (QPromise<void>& gate : gates)
            gate.start();
        QList<SearchBloc::State> states;
        connect(&bloc, &SearchBloc::stateChanged, this,
                [&states](SearchBloc::State state) { states << state; });
        bloc.searchWord(QStringLiteral("кеча"));
        bloc.searchWord(QStringLiteral("ўтган"));
        // The second query is let through first: one state change follows, holding title 1.
        gates[1].finish();
        QTRY_COMPARE(states.size(), 1);
        QCOMPARE(foundIds(bloc), (QList<qint64>{1}));
        gates[0].finish();
        // Gives the first query's late answer the chance to run; neither the state count nor the
        // found ids may change.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(states.size(), 1);
        QCOMPARE(foundIds(bloc), (QList<qint64>{1}));
    }
};

QTEST_MAIN(TestCompactModel)
#include "tst_compact_model.moc"
