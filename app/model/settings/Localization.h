#pragma once

#include "InterfaceLocale.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QTranslator>
#include <memory>

namespace zelvo {

// The localisation layer: the interface locales, the translations of the current one (Qt's
// id-based translations, one file per locale under ":/assets/translations") and the chosen
// locale, remembered between runs. There is no fallback: a text missing from the current
// locale's file shows its key.
class Localization : public QObject {
    Q_OBJECT
public:
    static Localization& instance();
    ~Localization() override;

    static QList<InterfaceLocale> supportedLocales();
    static InterfaceLocale startLocale();

    // Restores the locale saved by an earlier run (the start locale on the first run) and
    // installs its translations. Later calls do nothing.
    QCoro::Task<> ensureInitialized();
    InterfaceLocale currentLocale() const { return current_; }
    // Installs the locale's translations, remembers the choice and tells the screens.
    void setLocale(const InterfaceLocale& locale);

Q_SIGNALS:
    void localeChanged(const zelvo::InterfaceLocale& locale);

private:
    friend class AppContext;
    Localization() = default;
    void install(const InterfaceLocale& locale);

    bool initialized_ = false;
    InterfaceLocale current_ = startLocale();
    std::unique_ptr<QTranslator> translator_;
};

} // namespace zelvo
