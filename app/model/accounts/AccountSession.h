#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zelvo {

// Ending a sign-in and asking for an account's deletion, as the account menu's questions do.
namespace AccountSession {

// Tells the server, then clears the stored sign-in. Gives nothing when signed out, else the
// text to show. A server that answers 401 no longer knows the token, so the local sign-in is
// cleared all the same: a user can always sign out.
QCoro::Task<std::optional<QString>> signOut();

// Asks the server to send the deletion code. Gives nothing when it was sent, else the text to
// show.
QCoro::Task<std::optional<QString>> deleteProfile();

} // namespace AccountSession

} // namespace zelvo
