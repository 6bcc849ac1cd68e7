#pragma once

#include "Accounts.h"
#include "Catalogue.h"

#include <QJsonObject>
#include <QSet>
#include <optional>

namespace zelvo::devserver {

// The JSON forms of the catalogue records, with addresses on this server. `fields` limits a
// title to the named keys (nothing: every key); the purchase and read state are the given
// user's (none: signed out).
class CatalogueJson {
public:
    using Fields = std::optional<QSet<QString>>;

    explicit CatalogueJson(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

    // "id,title," gives {"id", "title"}; an absent or empty selection gives every key.
    static Fields parseFields(const QString& text);

    QJsonObject title(const TitleRecord& title, const UserRecord* user, const Fields& fields) const;
    QJsonObject audiobook(const TitleRecord& title, const UserRecord* user, bool withItems) const;
    QJsonObject chapter(const ChapterRecord& chapter) const;
    QJsonObject author(const AuthorRecord& author) const;
    QJsonObject downloadRecord(const TitleRecord& title) const;
    QJsonObject order(const OrderRecord& order, const Catalogue& catalogue) const;

    QString bookUrl(const QString& mirror, const TitleRecord& title) const;
    QString chapterUrl(const QString& mirror, const ChapterRecord& chapter) const;

private:
    QString coverUrl(const TitleRecord& title, bool thumbnail) const;

    QString baseUrl_;
};

} // namespace zelvo::devserver
