/*
 * Tests of Localization: the start locale, a chosen locale coming back after the preferences
 * reopen, refusal of unsupported locales, and the translation files themselves. translationsOf and
 * everyLocaleTranslatesEveryKey read the .ts files under ZELVO_TRANSLATIONS_DIR directly with
 * QXmlStreamReader. qtTrId checks the texts actually loaded. Localization is reached through one
 * instance, and tests that use it await ensureInitialized() first. restart() reopens the
 * preferences and initializes again, so the locale is read from storage anew.
 */
#include "AwaitTask.h"
#include "TestPlatform.h"
#include "settings/LocaleExtension.h"
#include "settings/Localization.h"
#include "settings/PreferencesStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

using namespace zelvo;

class TestLocalization : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

    // Maps each message id to its translation text for one locale, and gives an empty map if the
    // file can't be opened. key keeps the id of the last message start seen, so each translation
    // element is filed under its enclosing message.
    static QHash<QString, QString> translationsOf(const QString& localeName) {
        QHash<QString, QString> texts;
        QFile file(QStringLiteral(ZELVO_TRANSLATIONS_DIR "/zelvo_%1.ts").arg(localeName));
        if (!file.open(QIODevice::ReadOnly))
            return texts;
        QXmlStreamReader xml(&file);
        QString key;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("message"))
                key = xml.attributes().value(QStringLiteral("id")).toString();
            else if (xml.name() == QLatin1String("translation"))
                texts.insert(key, xml.readElementText());
        }
        return texts;
    }

    // Reopens the stored preferences and awaits initialization again, so the saved locale is read
    // back as at a new start.
    void restart() {
        platform_->reopenPreferences();
        testing::await(Localization::instance().ensureInitialized());
    }

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() { platform_.reset(); }

    void firstStartSpeaksUzbekCyrillic() {
        testing::await(Localization::instance().ensureInitialized());
        // On a first start nothing is stored, so uz_UZ is chosen and its common.cancel text is
        // loaded.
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
        // setLocale emits localeChanged once and switches the loaded texts at once, before any
        // restart.
        Localization::instance().setLocale({language, country});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(qtTrId("common.cancel"), cancelText);

        restart();
        QCOMPARE(Localization::instance().currentLocale(), InterfaceLocale({language, country}));
        QCOMPARE(qtTrId("common.cancel"), cancelText);
    }

    void unknownSavedLocaleFallsBackToTheStartLocale() {
        // en_US is stored directly, without going through setLocale. Since it is not supported,
        // the next start falls back to startLocale.
        testing::await(PreferencesStore::obtain())
            ->set(QStringLiteral("locale"), QStringLiteral("en_US"));
        restart();
        QCOMPARE(Localization::instance().currentLocale(), Localization::startLocale());
    }

    void unsupportedLocaleIsRefused() {
        testing::await(Localization::instance().ensureInitialized());
        // An unsupported locale leaves the current one unchanged. Here that is still the start
        // locale.
        Localization::instance().setLocale({QStringLiteral("en"), QStringLiteral("US")});
        QCOMPARE(Localization::instance().currentLocale(), Localization::startLocale());
    }

    void missingKeyShowsItselfWithoutFallback() {
        testing::await(Localization::instance().ensureInitialized());
        Localization::instance().setLocale({QStringLiteral("ru"), QStringLiteral("RU")});
        // A missing key comes back as its own id, with no text taken from another locale.
        QCOMPARE(qtTrId("no.such.key"), QStringLiteral("no.such.key"));
    }

    // Keys are gathered from every supported locale's file, so a key found in only one file must
    // still translate in all the others.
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
        // More than five keys guards against passing because the files were read as empty.
        QVERIFY(keys.size() > 5);
        testing::await(Localization::instance().ensureInitialized());
        for (const auto& locale : Localization::supportedLocales()) {
            Localization::instance().setLocale(locale);
            for (const auto& key : keys) {
                // qtTrId takes a C string, so the id is converted to Latin-1. A text equal to the
                // key means it was missing.
                const QString text = qtTrId(key.toLatin1().constData());
                QVERIFY2(text != key && !text.isEmpty(), qPrintable(locale.name() + " " + key));
            }
        }
    }

    // The Latin texts use the signs the transliteration of catalogue texts gives ("oʻ", "gʻ"
    // and "ʼ"), so a screen shows one kind of apostrophe, and each sign stands where the
    // Cyrillic text has its letter.
    void latinTextsUseTheTransliterationsApostrophes() {
        // Both files are read by message id, so each Latin text can be paired with its Cyrillic
        // counterpart.
        const QHash<QString, QString> latin = translationsOf(QStringLiteral("de_DE"));
        const QHash<QString, QString> cyrillic = translationsOf(QStringLiteral("uz_UZ"));
        QVERIFY(latin.size() > 5);
        const auto count = [](const QString& text, const QString& letters) {
            return std::count_if(text.begin(), text.end(),
                                 [&letters](QChar c) { return letters.contains(c); });
        };
        for (auto it = latin.cbegin(); it != latin.cend(); ++it) {
            const QString& text = it.value();
            const QString where = it.key() + QStringLiteral(": ") + text;
            // No other apostrophe-like character may appear in a Latin text.
            for (const QChar other : {u'\'', u'\u2018', u'\u2019', u'`', u'\u02B9'})
                QVERIFY2(!text.contains(other), qPrintable(where));
            // Each U+02BB must follow o, O, g or G. The check at > 0 also rejects a text that
            // starts with the sign.
            for (qsizetype at = text.indexOf(u'\u02BB'); at >= 0;
                 at = text.indexOf(u'\u02BB', at + 1))
                QVERIFY2(at > 0 && QStringLiteral("oOgG").contains(text.at(at - 1)),
                         qPrintable(where));
            // A key missing from the Cyrillic file gives an empty counterpart, so any sign in the
            // Latin text then fails the count.
            const QString& counterpart = cyrillic.value(it.key());
            // The counts must match. For example, a Latin text with two U+02BB signs needs a
            // Cyrillic text with exactly two letters from ўЎғҒ.
            QVERIFY2(count(text, QStringLiteral("\u02BB")) ==
                         count(counterpart, QStringLiteral("ўЎғҒ")),
                     qPrintable(where));
            // In the same way, each U+02BC pairs with one ъ or Ъ.
            QVERIFY2(count(text, QStringLiteral("\u02BC")) ==
                         count(counterpart, QStringLiteral("ъЪ")),
                     qPrintable(where));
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
        // A language outside the three supported ones gets empty full and short names.
        QTest::newRow("other") << "en"
                               << ""
                               << "";
    }
    void localeNames() {
        QFETCH(QString, language);
        QFETCH(QString, full);
        QFETCH(QString, chip);
        // Only the language decides the names, so the country is left empty.
        const InterfaceLocale locale{language, QString()};
        QCOMPARE(LocaleExtension::getLocaleNameFull(locale), full);
        QCOMPARE(LocaleExtension::getLocaleName(locale), chip);
    }
};

// QTEST_GUILESS_MAIN runs without a GUI application object.
QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
