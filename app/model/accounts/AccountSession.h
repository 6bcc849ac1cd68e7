#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zelvo {

// Ending a sign-in and asking for an account's deletion, as the account menu's questions do, and
// the terms of use the registration links to.
namespace AccountSession {

// Asks the server to end the sign-in. Gives nothing when it has ended, else the text to show. A
// server that answers 401 no longer knows the token: that sign-in has ended too.
QCoro::Task<std::optional<QString>> endOnServer();

// Tells the server, then clears the stored sign-in. Gives nothing when signed out, else the
// text to show. A server that answers 401 no longer knows the token, so the local sign-in is
// cleared all the same: a user can always sign out.
QCoro::Task<std::optional<QString>> signOut();

// Asks the server to send the deletion code. Gives nothing when it was sent, else the text to
// show.
QCoro::Task<std::optional<QString>> deleteProfile();

// Forgets the sign-in on this computer once the server has ended it (or deleted the account):
// clears the stored sign-in and, when the library is open, every catalogue record, then starts
// the full synchronisation. Nothing is awaited, yet the clearing and the deletion are issued
// first, so the synchronisation goes out without the token and its writes land after the
// deletion.
void forgetSignIn();

// Opens the terms of use in the browser; a browser that does not open is a notice.
QCoro::Task<> openTermsPage();

} // namespace AccountSession

} // namespace zelvo
