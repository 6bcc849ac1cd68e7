/*
 * Restores the saved interface locale once, then swaps translators on each change.
 * ensureInitialized reads the stored name and installs the matching translator; setLocale
 * installs, saves and signals. Only one translator from this class is installed at a time:
 * translator_ owns it, and it is removed from the application before it is replaced or destroyed.
 */
#include "Localization.h"

#include "PreferencesStore.h"
#include "base/AppContext.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

namespace zelvo {
namespace {

Q_LOGGING_CATEGORY(logLocalization, "zelvo.localization")

const QString localeKey = QStringLiteral("locale");

} // namespace

Localization& Localization::instance() {
    return AppContext::current().service<Localization>();
}

Localization::~Localization() {
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

QList<InterfaceLocale> Localization::supportedLocales() {
    return {{QStringLiteral("de"), QStringLiteral("DE")},
            {QStringLiteral("uz"), QStringLiteral("UZ")},
            {QStringLiteral("ru"), QStringLiteral("RU")}};
}

InterfaceLocale Localization::startLocale() {
    return {QStringLiteral("uz"), QStringLiteral("UZ")};
}

QCoro::Task<> Localization::ensureInitialized() {
    if (initialized_)
        co_return;
    const QPointer<Localization> self(this);
    InterfaceLocale locale = startLocale();
    try {
        const auto* store = co_await PreferencesStore::obtain();
        const QString saved = store->getString(localeKey, QString());
        // The saved name is compared with each supported locale's name, e.g. "ru_RU"; a missing or
        // unknown name keeps the start locale.
        for (const auto& supported : supportedLocales()) {
            if (supported.name() == saved)
                locale = supported;
        }
    } catch (const std::exception& error) {
        qCWarning(logLocalization) << "Saved locale unavailable:" << error.what();
    }
    // Skipped if the object died while waiting or another ensureInitialized call finished first,
    // so a late restore cannot override that result.
    if (self && !initialized_) {
        install(locale);
        initialized_ = true;
    }
}

void Localization::setLocale(const InterfaceLocale& locale) {
    if (!supportedLocales().contains(locale))
        return;
    install(locale);
    // The choice is saved only when loaded() gives a store; otherwise it holds for this run only.
    if (auto* store = PreferencesStore::loaded())
        store->set(localeKey, locale.name());
    Q_EMIT localeChanged(locale);
}

void Localization::install(const InterfaceLocale& locale) {
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral(":/assets/translations/zelvo_%1.qm").arg(locale.name());
    // A failed load still installs the empty translator, so texts show their ids instead of the
    // previous locale's texts.
    if (!translator->load(file))
        qCWarning(logLocalization) << "No translations in" << file;
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
    translator_ = std::move(translator);
    QCoreApplication::installTranslator(translator_.get());
    current_ = locale;
}

} // namespace zelvo
