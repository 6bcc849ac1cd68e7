/*
 * Builds the registration body as JSON text through JsonObjectWriter. The keys always come in the
 * order of the chain. The members `type` and `os` are never read: literal values go in their
 * place.
 */
#include "RegisterRequest.h"

#include "JsonObjectWriter.h"

namespace zelvo {

QByteArray RegisterRequest::toJson() const {
    // Each text call adds one key; finish() gives the encoded object.
    return JsonObjectWriter()
        .text("username", username)
        .text("password", password)
        .text("confirm_password", confirmPassword)
        .text("first_name", firstName)
        .text("last_name", lastName)
        .text("deviceKey", deviceKey)
        .text("type", QStringLiteral("zelvoebook"))
        .text("os", QStringLiteral("macos"))
        .text("city", city)
        .finish();
}

} // namespace zelvo
