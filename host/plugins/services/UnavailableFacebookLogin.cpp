/*
 * Answers every login with a failed status and a message, completing at once without throwing.
 */
#include "UnavailableFacebookLogin.h"

namespace zelvo::host {

QCoro::Task<UnavailableFacebookLogin::Result> UnavailableFacebookLogin::logIn(QStringList) {
    Result result;
    result.status = Status::failed;
    result.message = QStringLiteral("No Facebook login service on this computer");
    co_return result;
}

} // namespace zelvo::host
