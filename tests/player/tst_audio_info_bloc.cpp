/*
 * Tests AudioInfoBloc's chapter list against a real library database and the local server. A list
 * fetched once is stored and then read back by a second bloc without a new request, while a
 * refresh asks the server again and overwrites the stored copy. Search narrows the list and an
 * empty query restores it, and the answer to an older event must not replace that of a newer one.
 * Failures are checked through ErrorReporter notices and the player log, and each test builds its
 * own DownloadFixture, whose per-path request counts tell server reads from stored reads.
 */
#include "Catalogue.h"
#include "DevServer.h"
#include "DownloadFixture.h"
#include "LogCapture.h"
#include "base/ErrorReporter.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "player/AudioInfoBloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace zelvo;
using namespace zelvo::testing;

namespace {

// Keeps model order; an absent item list gives an empty result and an absent title an empty
// string, so two models compare without tripping on unset values.
QStringList titlesOf(const AudiosModel& model) {
    QStringList titles;
    for (const AudioItem& chapter : model.items.value_or(QList<AudioItem>()))
        titles << chapter.title.value_or(QString());
    return titles;
}

} // namespace

// The chapter list of a player page, over a real library database and the local server.
class TestAudioInfoBloc : public QObject {
    Q_OBJECT

    // The audiobook with the most chapters.
    static const devserver::TitleRecord& longest(DownloadFixture& fixture) {
        // Starts from the fixture's own audiobook and moves only on a strictly longer chapter
        // list, so on a tie the earlier pick stays.
        const devserver::TitleRecord* found = &fixture.audiobook();
        for (const auto& title : fixture.server().catalogue().titles()) {
            if (title.isAudiobook() && title.chapters.size() > found->chapters.size())
                found = &title;
        }
        return *found;
    }
    static qint64 audiobookId(DownloadFixture& fixture) { return longest(fixture).id; }

    // The spy exists before the request, so a success emitted during getAudioInfo itself is still
    // caught. After 10 s without one the run aborts through qFatal rather than failing one check,
    // and the model is returned by value.
    static AudiosModel fetchOnce(DownloadFixture& fixture, AudioInfoBloc& bloc) {
        QSignalSpy success(&bloc, &AudioInfoBloc::audioInfoSuccess);
        bloc.getAudioInfo(audiobookId(fixture));
        if (!QTest::qWaitFor([&success] { return !success.isEmpty(); }, 10000))
            qFatal("no chapter list");
        return *bloc.model();
    }

private Q_SLOTS:
    void aStoredListOpensWithoutTheServerAndRefreshAsksIt() {
        DownloadFixture fixture;
        const qint64 id = audiobookId(fixture);
        AudioInfoBloc first;
        const AudiosModel fetched = fetchOnce(fixture, first);
        QCOMPARE(fetched.items->size(), longest(fixture).chapters.size());
        const QString path = QStringLiteral("/v1/audio/%1").arg(id);
        QCOMPARE(fixture.requestCount(path), 1);
        // Polled, because the database copy may be written only after the success signal has been
        // seen.
        QTRY_VERIFY(await(DbSingleton::instance().booksDao()->getAudio(id)).has_value());

        AudioInfoBloc second;
        // A second bloc yields an equal model while the request count stays at one: the list came
        // from the database.
        QCOMPARE(fetchOnce(fixture, second), fetched);
        QCOMPARE(fixture.requestCount(path), 1);

        // Refresh asks the server and stores its answer in place of the stored list.
        AudiosModel changed = fetched;
        // The stored list loses its last chapter so the refresh's answer can be told apart:
        // afterwards both the model and the database must hold the full length again.
        changed.items->removeLast();
        await(DbSingleton::instance().booksDao()->insertAudio(changed));
        QSignalSpy success(&second, &AudioInfoBloc::audioInfoSuccess);
        second.getAudioInfo(id, true);
        QTRY_COMPARE_WITH_TIMEOUT(success.size(), 1, 10000);
        QCOMPARE(fixture.requestCount(path), 2);
        QCOMPARE(second.model()->items->size(), fetched.items->size());
        QTRY_COMPARE(await(DbSingleton::instance().booksDao()->getAudio(id))->items->size(),
                     fetched.items->size());
    }

    // Each row pairs a query with the expected title prefixes in order; an empty prefix list means
    // nothing matches.
    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("prefixes");
        QTest::newRow("Latin finds Cyrillic, any case") << "3-BOB" << QStringList{"3-"};
        QTest::newRow("Cyrillic as typed") << "4-Боб" << QStringList{"4-"};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, prefixes);
        DownloadFixture fixture;
        AudioInfoBloc bloc;
        const AudiosModel full = fetchOnce(fixture, bloc);
        QTRY_VERIFY(await(DbSingleton::instance().booksDao()->getAudio(*full.id)).has_value());
        QSignalSpy success(&bloc, &AudioInfoBloc::audioInfoSuccess);

        bloc.audioSearch(*full.id, query);
        QTRY_COMPARE(success.size(), 1);
        const QStringList titles = titlesOf(*bloc.model());
        // Sizes must agree first; for the row with no prefixes the loop then runs zero times and
        // only the zero size is checked.
        QCOMPARE(titles.size(), prefixes.size());
        for (int index = 0; index < titles.size(); ++index)
            QVERIFY2(titles[index].startsWith(prefixes[index]), qPrintable(titles[index]));

        // The second success must restore every title, compared in order with the first fetch.
        bloc.audioSearch(*full.id, QString()); // the field cleared
        QTRY_COMPARE(success.size(), 2);
        QCOMPARE(titlesOf(*bloc.model()), titlesOf(full));
    }

    // A slow server answer to an older event never replaces the answer of a newer one.
    void theLatestEventsAnswerWins() {
        DownloadFixture fixture;
        AudioInfoBloc bloc;
        const AudiosModel full = fetchOnce(fixture, bloc);
        BooksDao* dao = DbSingleton::instance().booksDao();
        QTRY_VERIFY(await(dao->getAudio(*full.id)).has_value());
        // The stored list lacks its last chapter until the refresh's answer is handled: that
        // answer is stored as it is handled, so the whole list stored again marks the moment
        // after which it would have been shown.
        AudiosModel shortened = full;
        shortened.items->removeLast();
        await(dao->insertAudio(shortened));
        // A 600 ms delay on the audio endpoint makes the refresh answer arrive after the search
        // result.
        devserver::EndpointFault slow;
        slow.path = QStringLiteral("/v1/audio");
        slow.kind = devserver::FaultKind::Slow;
        slow.delayMs = 600;
        QVERIFY(fixture.server().addFault(slow));
        QSignalSpy success(&bloc, &AudioInfoBloc::audioInfoSuccess);
        // Refresh first, then search: the search is the newer event and its answer must be the one
        // shown.
        bloc.getAudioInfo(*full.id, true);
        bloc.audioSearch(*full.id, QStringLiteral("3-bob"));
        QTRY_COMPARE(success.size(), 1);
        // The database holding the full list again marks the refresh answer as handled, so the
        // single success afterwards proves it was not shown.
        QTRY_COMPARE_WITH_TIMEOUT(await(dao->getAudio(*full.id))->items->size(), full.items->size(),
                                  10000);
        QCOMPARE(success.size(), 1);
        QCOMPARE(titlesOf(*bloc.model()).size(), 1);
    }

    void aFailedRequestLeavesNothingLoadedAndTellsTheUser() {
        DownloadFixture fixture;
        devserver::EndpointFault failing;
        failing.path = QStringLiteral("/v1/audio");
        // A 503 on the audio endpoint must give exactly one notice and leave the bloc unloaded.
        failing.status = 503;
        QVERIFY(fixture.server().addFault(failing));
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        AudioInfoBloc bloc;
        bloc.getAudioInfo(audiobookId(fixture));
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 10000);
        QVERIFY(!bloc.isLoaded());
    }

    // A player page closed while its list loads: the request ends with it and nobody is told.
    void aPageClosedWhileLoadingShowsNoNotice() {
        DownloadFixture fixture;
        devserver::EndpointFault slow;
        slow.path = QStringLiteral("/v1/audio");
        slow.kind = devserver::FaultKind::Slow;
        // The delay keeps the request open long enough for the bloc to be destroyed while it is
        // pending.
        slow.delayMs = 400;
        QVERIFY(fixture.server().addFault(slow));
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        auto bloc = std::make_unique<AudioInfoBloc>();
        bloc->getAudioInfo(audiobookId(fixture));
        const QString path = QStringLiteral("/v1/audio/%1").arg(audiobookId(fixture));
        // The reset waits until the server has seen the request, so it happens mid-flight rather
        // than before sending.
        QTRY_COMPARE(fixture.requestCount(path), 1);
        // Capture starts before the reset so the warning logged when the request ends is not
        // missed.
        LogCapture log("zelvo.player");
        bloc.reset();
        QTRY_VERIFY(
            log.warnings.join('\n').contains(QStringLiteral("failed after its owner ended")));
        QCOMPARE(notices.size(), 0);
    }
};

// No widget application is needed; these tests drive only the bloc and its signals.
QTEST_GUILESS_MAIN(TestAudioInfoBloc)
#include "tst_audio_info_bloc.moc"
