/*
 * Coroutines and a helper for leaving an account: ending the sign-in on the server, clearing it
 * locally, asking for a deletion code, forgetting local data and opening the terms page. signOut
 * awaits endOnServer first and clears the stored user only when that gave nothing. Each coroutine
 * reports failure as the text to show and success as nothing.
 */
#include "AccountSession.h"

#include "AccountRequests.h"
#include "AccountsLogging.h"
#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "network/ApiExceptions.h"
#include "network/ApiService.h"
#include "network/NetworkBloc.h"
#include "platform/BrowserPlugin.h"
#include "settings/BuildSettings.h"
#include "settings/Preferences.h"

#include <QUrl>

namespace zelvo::AccountSession {

QCoro::Task<std::optional<QString>> endOnServer() {
    // A service object local to the coroutine, kept alive across its awaits.
    ApiService api;
    try {
        co_await api.logout();
    } catch (const ApiExceptions& error) {
        // A 401 status falls through to success, because the server no longer knows the token.
        if (error.status != 401) {
            qCWarning(logAccounts).noquote() << "Signing out failed:" << error.message;
            co_return error.message.isEmpty() ? qtTrId("common.error") : error.message;
        }
        qCInfo(logAccounts) << "The server no longer knew the token; signing out here";
    } catch (const std::exception& error) {
        qCWarning(logAccounts) << "Signing out failed:" << error.what();
        co_return qtTrId("common.error");
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> signOut() {
    auto ending = endOnServer();
    // A refusal is passed on unchanged, and the stored sign-in is kept.
    if (std::optional<QString> refused = co_await std::move(ending))
        co_return refused;
    try {
        co_await Preferences::instance().clearUser();
    } catch (const std::exception& error) {
        qCWarning(logAccounts) << "Removing the stored sign-in failed:" << error.what();
        co_return qtTrId("toast.signout_not_saved");
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> deleteProfile() {
    ApiService api;
    try {
        const bool sent = co_await api.deleteProfile();
        // A false answer falls through to the generic error text below.
        if (sent)
            co_return std::nullopt;
    } catch (const TransportError& error) {
        qCWarning(logAccounts).noquote()
            << "Asking for the deletion code failed:" << error.detail();
        co_return AccountRequests::failureMessage(error);
    }
    co_return qtTrId("common.error");
}

void forgetSignIn() {
    Preferences::instance().logout();
    // With no DAO the catalogue is left as it is; the preferences are still cleared and the
    // synchronisation is still started.
    if (BooksDao* books = DbSingleton::instance().booksDao())
        startDetached(books->deleteAll(),
                      {logAccounts(), QStringLiteral("Emptying the catalogue after a sign-out")});
    NetworkBloc::instance().getAll();
}

QCoro::Task<> openTermsPage() {
    const QUrl terms(BuildSettings::siteHost() + QStringLiteral("/terms.php"));
    auto& browser = requirePlugin<platform::BrowserPlugin>();
    // The open request is started here and awaited next; false means the browser did not open the
    // page.
    auto opening = browser.openUrl(terms);
    const bool opened = co_await std::move(opening);
    if (!opened) {
        qCWarning(logAccounts) << "The browser did not open the terms page";
        showNotice(qtTrId("login.browser_failed"));
    }
}

} // namespace zelvo::AccountSession
