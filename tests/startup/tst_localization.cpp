#include "AwaitTask.h"
#include "TestPlatform.h"
#include "settings/LocaleExtension.h"
#include "settings/Localization.h"
#include "settings/PreferencesStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

using namespace zelvo;

class TestLocalization : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

    void restart() {
        platform_->reopenPreferences();
        testing::await(Localization::instance().ensureInitialized());
    }

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() { platform_.reset(); }

    void firstStartSpeaksUzbekCyrillic() {
        testing::await(Localization::instance().ensureInitialized());
        QCOMPARE(Localization::instance().currentLocale().name(), QStringLiteral("uz_UZ"));
        QCOMPARE(qtTrId("common.cancel"), QStringLiteral("Бекор қилиш"));
    }

    void chosenLocaleComesBackAtNextStart_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("cancelText");
        QTest::newRow("Uzbek Latin") << "de"
                                     << "DE"
                                     << "Bekor qilish";
        QTest::newRow("Russian") << "ru"
                                 << "RU"
                                 << "Отмена";
    }
    void chosenLocaleComesBackAtNextStart() {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(QString, cancelText);
        testing::await(Localization::instance().ensureInitialized());
        QSignalSpy changed(&Localization::instance(), &Localization::localeChanged);
        Localization::instance().setLocale({language, country});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(qtTrId("common.cancel"), cancelText);

        restart();
        QCOMPARE(Localization::instance().currentLocale(), InterfaceLocale({language, country}));
        QCOMPARE(qtTrId("common.cancel"), cancelText);
    }

    void unknownSavedLocaleFallsBackToTheStartLocale() {
        testing::await(PreferencesStore::obtain())
            ->set(QStringLiteral("locale"), QStringLiteral("en_US"));
        restart();
        QCOMPARE(Localization::instance().currentLocale(), Localization::startLocale());
    }

    void unsupportedLocaleIsRefused() {
        testing::await(Localization::instance().ensureInitialized());
        Localization::instance().setLocale({QStringLiteral("en"), QStringLiteral("US")});
        QCOMPARE(Localization::instance().currentLocale(), Localization::startLocale());
    }

    void missingKeyShowsItselfWithoutFallback() {
        testing::await(Localization::instance().ensureInitialized());
        Localization::instance().setLocale({QStringLiteral("ru"), QStringLiteral("RU")});
        QCOMPARE(qtTrId("no.such.key"), QStringLiteral("no.such.key"));
    }

    void everyLocaleTranslatesEveryKey() {
        // Every key of any translation file has a text in all three locales.
        QStringList keys;
        for (const auto& locale : Localization::supportedLocales()) {
            QFile file(QStringLiteral(ZELVO_TRANSLATIONS_DIR "/zelvo_%1.ts").arg(locale.name()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement &&
                    xml.name() == QLatin1String("message"))
                    keys << xml.attributes().value(QStringLiteral("id")).toString();
            }
        }
        keys.removeDuplicates();
        QVERIFY(keys.size() > 5);
        testing::await(Localization::instance().ensureInitialized());
        for (const auto& locale : Localization::supportedLocales()) {
            Localization::instance().setLocale(locale);
            for (const auto& key : keys) {
                const QString text = qtTrId(key.toLatin1().constData());
                QVERIFY2(text != key && !text.isEmpty(), qPrintable(locale.name() + " " + key));
            }
        }
    }

    void localeNames_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("chip");
        QTest::newRow("de") << "de"
                            << "O'zbekcha"
                            << "O'zb";
        QTest::newRow("uz") << "uz"
                            << "Ўзбекча"
                            << "Ўзб";
        QTest::newRow("ru") << "ru"
                            << "Русский"
                            << "Рус";
        QTest::newRow("other") << "en"
                               << ""
                               << "";
    }
    void localeNames() {
        QFETCH(QString, language);
        QFETCH(QString, full);
        QFETCH(QString, chip);
        const InterfaceLocale locale{language, QString()};
        QCOMPARE(LocaleExtension::getLocaleNameFull(locale), full);
        QCOMPARE(LocaleExtension::getLocaleName(locale), chip);
    }
};

QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
