/*
 * Checks the exact bytes LoginRequest and RegisterRequest write as JSON request bodies: keys in a
 * fixed order, every key present with null for unset fields, a quote inside a value escaped, and
 * Cyrillic text written as is. In both bodies the type and os keys hold fixed values that do not
 * follow the request's own fields.
 */
#include "records/LoginRequest.h"
#include "records/RegisterRequest.h"

#include <QTest>

using namespace zelvo;

class TestRequestBodies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Setting type to other and os to linux does not change what their keys hold in the output.
    void loginBodyHasSixKeysInOrder() {
        LoginRequest request;
        request.username = "+998901234567";
        request.type = "other";
        request.os = "linux";
        const QByteArray expected1 =
            "{\"username\":\"+998901234567\",\"password\":null,\"deviceKey\":null,"
            "\"type\":\"zelvoebook\",\"version\":null,\"os\":\"macos\"}";
        QCOMPARE(request.toJson(), expected1);

        // Positional order is username, password, deviceKey, type, version, os; the quote in the
        // password comes out preceded by a backslash.
        request = {"u", "p\"w", "key-1", std::nullopt, "1.0.0", std::nullopt};
        const QByteArray expected2 =
            "{\"username\":\"u\",\"password\":\"p\\\"w\",\"deviceKey\":\"key-1\","
            "\"type\":\"zelvoebook\",\"version\":\"1.0.0\",\"os\":\"macos\"}";
        QCOMPARE(request.toJson(), expected2);
    }

    void registerBodyHasEveryKeyInOrder() {
        const QByteArray expected3 =
            "{\"username\":null,\"password\":null,\"confirm_password\":null,"
            "\"first_name\":null,\"last_name\":null,\"deviceKey\":null,"
            "\"type\":\"zelvoebook\",\"os\":\"macos\",\"city\":null}";
        QCOMPARE(RegisterRequest().toJson(), expected3);
        // Type and os are given x and y here, yet the body still holds the same fixed values as
        // the default request.
        const RegisterRequest request{"u", "p", "p", "Али", "Валиев", "k", "x", "y", "Тошкент"};
        const QByteArray expected4 =
            "{\"username\":\"u\",\"password\":\"p\",\"confirm_password\":\"p\","
            "\"first_name\":\"Али\",\"last_name\":\"Валиев\",\"deviceKey\":\"k\","
            "\"type\":\"zelvoebook\",\"os\":\"macos\",\"city\":\"Тошкент\"}";
        QCOMPARE(request.toJson(), expected4);
    }
};

QTEST_GUILESS_MAIN(TestRequestBodies)
#include "tst_request_bodies.moc"
