/*
 * Checks the fixed vocabularies behind sort orders, playback speeds, audio duration modes and
 * library pages. Each enum comes with a values array and with functions that map a value to a
 * stored name, a translation key or, for speeds, a numeric rate. The sort mapping is checked in
 * both directions, and every values array must list its enum from zero to the last enumerator in
 * declaration order.
 */
#include "settings/AudioDurationExtensions.h"
#include "library/PageExtentions.h"
#include "settings/SortExtension.h"
#include "settings/SpeedExtensions.h"

#include <QTest>

using namespace zelvo;

namespace {

// True only when the array holds exactly the values 0 to last, in order, with none missing or
// repeated. Its length must be last's underlying value plus one, and each entry must equal its
// index; with a last of 3 the array must read 0, 1, 2, 3. An enum numbered with gaps, or starting
// above zero, always fails.
template <class Value, std::size_t count>
bool listsDeclaredOrder(const std::array<Value, count>& values, Value last) {
    if (count != std::size_t(last) + 1)
        return false;
    for (std::size_t index = 0; index < count; ++index) {
        if (std::size_t(values[index]) != index)
            return false;
    }
    return true;
}

} // namespace

// No translator is installed here, so every translated text shows its key.
class TestListVocabularies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // getSort matches stored names exactly, including case and spaces, and falls back to updated
    // for anything else, null and empty included. Only rows that hold a stored name check the
    // reverse mapping, because name(updated) returns updated and not the unknown input.
    void getSort_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Sort>("sort");
        QTest::addColumn<bool>("isStoredName");

        QTest::newRow("updated") << "updated" << Sort::updated << true;
        QTest::newRow("named") << "named" << Sort::named << true;
        QTest::newRow("priced") << "priced" << Sort::priced << true;
        QTest::newRow("updatedA") << "updatedA" << Sort::updatedA << true;
        QTest::newRow("namedA") << "namedA" << Sort::namedA << true;
        QTest::newRow("pricedA") << "pricedA" << Sort::pricedA << true;
        QTest::newRow("absent") << QString() << Sort::updated << false;
        QTest::newRow("empty") << "" << Sort::updated << false;
        QTest::newRow("capital first letter") << "Named" << Sort::updated << false;
        QTest::newRow("trailing space") << "priced " << Sort::updated << false;
        QTest::newRow("unknown") << "cheapest" << Sort::updated << false;
    }

    void getSort() {
        QFETCH(QString, name);
        QFETCH(Sort, sort);
        QFETCH(bool, isStoredName);
        QCOMPARE(SortExtension::getSort(name), sort);
        if (isStoredName)
            QCOMPARE(SortExtension::name(sort), name);
    }

    // A round trip over every listed value: a value that has no name of its own, or that shares a
    // name with another value, fails here.
    void everySortReadsBackFromItsName() {
        for (Sort sort : SortExtension::values)
            QCOMPARE(SortExtension::getSort(SortExtension::name(sort)), sort);
    }

    // Every speed except simple is labelled with its rate and an x suffix. simple shows a
    // translation key and plays at a rate of 1.0.
    void speeds_data() {
        QTest::addColumn<Speed>("speed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("rate");

        QTest::newRow("speed_08") << Speed::speed_08 << "0.8x" << 0.8;
        QTest::newRow("speed_09") << Speed::speed_09 << "0.9x" << 0.9;
        QTest::newRow("simple") << Speed::simple << "player.sp_simple" << 1.0;
        QTest::newRow("speed_11") << Speed::speed_11 << "1.1x" << 1.1;
        QTest::newRow("speed_12") << Speed::speed_12 << "1.2x" << 1.2;
        QTest::newRow("speed_13") << Speed::speed_13 << "1.3x" << 1.3;
        QTest::newRow("speed_14") << Speed::speed_14 << "1.4x" << 1.4;
        QTest::newRow("speed_15") << Speed::speed_15 << "1.5x" << 1.5;
        QTest::newRow("speed_2") << Speed::speed_2 << "2x" << 2.0;
    }

    void speeds() {
        QFETCH(Speed, speed);
        QFETCH(QString, label);
        QFETCH(double, rate);
        QCOMPARE(SpeedExtensions::getName(speed), label);
        // QCOMPARE compares doubles with a relative tolerance, so a rate such as 1.1 need not
        // match bit for bit.
        QCOMPARE(SpeedExtensions::getRate(speed), rate);
    }

    // name gives the stored identifier, spelled like the enumerator itself, while getName gives
    // the translation key under player.
    void audioDurations_data() {
        QTest::addColumn<AudioDuration>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");

        QTest::newRow("loopAll") << AudioDuration::loopAll << "loopAll"
                                 << "player.loop_all";
        QTest::newRow("oneItem") << AudioDuration::oneItem << "oneItem"
                                 << "player.one_item";
        QTest::newRow("loopOne") << AudioDuration::loopOne << "loopOne"
                                 << "player.loop_one";
        QTest::newRow("minute60") << AudioDuration::minute60 << "minute60"
                                  << "player.minute60";
        QTest::newRow("minute45") << AudioDuration::minute45 << "minute45"
                                  << "player.minute45";
        QTest::newRow("minute30") << AudioDuration::minute30 << "minute30"
                                  << "player.minute30";
        QTest::newRow("minute15") << AudioDuration::minute15 << "minute15"
                                  << "player.minute15";
    }

    void audioDurations() {
        QFETCH(AudioDuration, mode);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QCOMPARE(AudioDurationExtensions::name(mode), name);
        QCOMPARE(AudioDurationExtensions::getName(mode), label);
    }

    // Each call names the enumerator expected last, so any array that drops, repeats or reorders a
    // value fails.
    void valuesListEveryValueInDeclaredOrder() {
        QVERIFY(listsDeclaredOrder(SortExtension::values, Sort::pricedA));
        QVERIFY(listsDeclaredOrder(SpeedExtensions::values, Speed::speed_2));
        QVERIFY(listsDeclaredOrder(AudioDurationExtensions::values, AudioDuration::minute15));
        QVERIFY(listsDeclaredOrder(PageExtentions::values, Pages::authorsBook));
    }

    // Only the listing pages have a title key; shop, audio, book and authorsBook return no value.
    // A null expected title marks those rows, which is why has_value is compared with !isNull.
    void pageTitles_data() {
        QTest::addColumn<Pages>("page");
        QTest::addColumn<QString>("title");

        QTest::newRow("allBooks") << Pages::allBooks << "shop.books";
        QTest::newRow("allAudios") << Pages::allAudios << "shop.audiobooks";
        QTest::newRow("qvBooks") << Pages::qvBooks << "shop.qvb_all";
        QTest::newRow("qvAudios") << Pages::qvAudios << "shop.qva_all";
        QTest::newRow("qavmirBooks") << Pages::qavmirBooks << "qavmirim.books";
        QTest::newRow("qavmirAudio") << Pages::qavmirAudio << "qavmirim.audiobooks";
        QTest::newRow("shop") << Pages::shop << QString();
        QTest::newRow("audio") << Pages::audio << QString();
        QTest::newRow("book") << Pages::book << QString();
        QTest::newRow("authorsBook") << Pages::authorsBook << QString();
    }

    void pageTitles() {
        QFETCH(Pages, page);
        QFETCH(QString, title);
        const std::optional<QString> titleText = PageExtentions::getTitleText(page);
        QCOMPARE(titleText.has_value(), !title.isNull());
        if (titleText)
            QCOMPARE(*titleText, title);
    }
};

QTEST_GUILESS_MAIN(TestListVocabularies)
#include "tst_list_vocabularies.moc"
