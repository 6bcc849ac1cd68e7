/*
 * Builds the sign-in body by chaining writer calls, each adding one key in turn; finish closes the
 * object and returns its bytes.
 */
#include "LoginRequest.h"

#include "JsonObjectWriter.h"

namespace zelvo {

QByteArray LoginRequest::toJson() const {
    return JsonObjectWriter()
        .text("username", username)
        .text("password", password)
        .text("deviceKey", deviceKey)
        .text("type", QStringLiteral("zelvoebook"))
        .text("version", version)
        .text("os", QStringLiteral("macos"))
        .finish();
}

} // namespace zelvo
