/*
 * Builds the JSON bodies the tests send to sign in and to register, so each test changes only the
 * fields it checks.
 */
#pragma once

#include <QJsonObject>
#include <QString>

namespace zelvo::devserver::testing {

// The bodies the application sends to sign in and to register.
inline QJsonObject signInBody(const QString& login, const QString& password,
                              const QString& device) {
    return {{"username", login},    {"password", password}, {"deviceKey", device},
            {"type", "zelvoebook"}, {"version", "1.0.0"},   {"os", "macos"}};
}

inline QJsonObject registerBody(const QString& login, const QString& password) {
    // The confirmation repeats the password and city is a JSON null; tests overwrite single keys
    // to vary one field.
    return {{"username", login},    {"password", password},   {"confirm_password", password},
            {"first_name", "Ali"},  {"last_name", "Valiyev"}, {"deviceKey", "device-1"},
            {"type", "zelvoebook"}, {"os", "macos"},          {"city", QJsonValue()}};
}

} // namespace zelvo::devserver::testing
