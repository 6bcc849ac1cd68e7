/*
 * Installs the catalogue routes: media and author lists, one audiobook, marking a title read,
 * order history, download records, covers and author photos. Lists and images are built on
 * state.answerWorkers through AsyncReply::offLoop. Their lambdas capture copies of state.json,
 * state.files and the viewer, plus pointers to the read-only catalogue and the listAnswers cache.
 * The other handlers answer at once on the server's thread, where they may touch user records.
 * List pages are cached under a key from listAnswerKey.
 */
#include "CatalogueEndpoints.h"

#include <QJsonArray>
#include <algorithm>

namespace zelvo::devserver {
namespace {

constexpr int defaultLimit = 20;

struct Page {
    qsizetype offset = 0;
    qsizetype limit = defaultLimit;
};

// Gives the offset and limit of a list, defaulting to 0 and 20. It gives nothing when either
// parameter is present but rejected by parseId, and the caller then answers Malformed query.
std::optional<Page> pageOf(const HttpRequest& request) {
    Page page;
    if (request.hasQuery(QStringLiteral("limit"))) {
        const auto limit = parseId(request.queryValue(QStringLiteral("limit")));
        if (!limit)
            return std::nullopt;
        page.limit = *limit;
    }
    if (request.hasQuery(QStringLiteral("offset"))) {
        const QString text = request.queryValue(QStringLiteral("offset"));
        // The literal "0" is taken without going through parseId, leaving the default offset of 0.
        if (text != QLatin1String("0")) {
            const auto offset = parseId(text);
            if (!offset)
                return std::nullopt;
            page.offset = *offset;
        }
    }
    return page;
}

HttpReply badQuery() {
    return AccountError::badRequest(QStringLiteral("Malformed query")).toReply();
}

HttpReply unauthorized() {
    return AccountError::tokenFailed().toReply();
}

// A copy of the bearer's user for work on a worker thread, where the record itself may change
// or go meanwhile.
std::optional<UserRecord> viewerOf(ServerState& state, const HttpRequest& request) {
    const UserRecord* user = state.userOf(request);
    return user ? std::optional<UserRecord>(*user) : std::nullopt;
}

// What decides the bytes of a list page besides the catalogue, which stays as generated.
QString listAnswerKey(const QString& path, const Page& page, const CatalogueJson::Fields& fields,
                      const UserRecord* viewer) {
    // Field names are sorted so the same set in any order gives one key. A missing fields
    // parameter becomes "*", which differs from the empty text of an empty set.
    QStringList wanted = fields ? QStringList(fields->cbegin(), fields->cend()) : QStringList();
    wanted.sort();
    const auto sortedIds = [](const QSet<int>& ids) {
        QList<int> sorted(ids.cbegin(), ids.cend());
        std::sort(sorted.begin(), sorted.end());
        QStringList texts;
        for (const int id : sorted)
            texts << QString::number(id);
        return texts.join(QLatin1Char(','));
    };
    // Example: offset 40, limit 20, all fields, and viewer 5 who bought titles 3 and 1 and read
    // none gives "media|40|20|*|5|1,3|". Purchases and read marks are part of the key, so a new
    // purchase or read mark reaches a different entry instead of an older cached page.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(path)
        .arg(page.offset)
        .arg(page.limit)
        .arg(fields ? wanted.join(QLatin1Char(',')) : QStringLiteral("*"))
        .arg(viewer ? QString::number(viewer->id) : QStringLiteral("-"))
        .arg(viewer ? sortedIds(viewer->purchased) : QString())
        .arg(viewer ? sortedIds(viewer->read) : QString());
}

// Lists are built on a worker, once for each page, fields and viewer's state: the whole
// catalogue of 50 000 titles is about 65 MB of JSON.
AsyncReply mediaList(ServerState& state, const HttpRequest& request) {
    const auto page = pageOf(request);
    if (!page)
        return badQuery();
    std::optional<int> id;
    if (request.hasQuery(QStringLiteral("id"))) {
        id = parseId(request.queryValue(QStringLiteral("id")));
        if (!id)
            return badQuery();
    }
    const auto fields = CatalogueJson::parseFields(request.queryValue(QStringLiteral("fields")));
    return AsyncReply::offLoop(state.answerWorkers, [catalogue = &state.catalogue,
                                                     json = state.json, cache = &state.listAnswers,
                                                     viewer = viewerOf(state, request), fields,
                                                     page = *page, id] {
        // This points into the lambda's own copy of the viewer, never into the live user record.
        const UserRecord* user = viewer ? &*viewer : nullptr;
        const auto make = [&] {
            QJsonArray items;
            // With an id, offset and limit are ignored and items holds that title, or nothing when
            // the id is unknown.
            if (id) {
                if (const TitleRecord* title = catalogue->title(*id))
                    items.append(json.title(*title, user, fields));
            } else {
                const auto& titles = catalogue->titles();
                // An offset past the end yields an empty items list, while totalCount still
                // reports the whole catalogue size.
                const qsizetype end = std::min(titles.size(), page.offset + page.limit);
                for (qsizetype i = page.offset; i < end; ++i)
                    items.append(json.title(titles[i], user, fields));
            }
            return HttpReply::json(
                {{QStringLiteral("items"), items},
                 {QStringLiteral("_meta"),
                  QJsonObject{{QStringLiteral("totalCount"), catalogue->titles().size()}}}});
        };
        // One title is quick to build; a page is kept.
        if (id)
            return make();
        // Pages go through state.listAnswers under the key for this page, fields set and viewer
        // state.
        return cache->answer(listAnswerKey(QStringLiteral("media"), page, fields, user), make);
    });
}

AsyncReply authorList(ServerState& state, const HttpRequest& request) {
    const auto page = pageOf(request);
    if (!page)
        return badQuery();
    return AsyncReply::offLoop(state.answerWorkers, [catalogue = &state.catalogue,
                                                     json = state.json, cache = &state.listAnswers,
                                                     page = *page] {
        // Author pages depend on neither fields nor viewer, so every viewer shares a key such as
        // "author|0|20|*|-||".
        return cache->answer(
            listAnswerKey(QStringLiteral("author"), page, std::nullopt, nullptr), [&] {
                QJsonArray items;
                const auto& authors = catalogue->authors();
                const qsizetype end = std::min(authors.size(), page.offset + page.limit);
                for (qsizetype i = page.offset; i < end; ++i)
                    items.append(json.author(authors[i]));
                return HttpReply::json({{QStringLiteral("items"), items}});
            });
    });
}

HttpReply audiobook(ServerState& state, const HttpRequest& request, const QString& idText) {
    const auto id = parseId(idText);
    const TitleRecord* title = id ? state.catalogue.title(*id) : nullptr;
    // A malformed id, an unknown id and a title that is not an audiobook all get the same
    // media-not-found answer.
    if (!title || !title->isAudiobook())
        return AccountError::mediaNotFound().toReply();
    // expand is a comma-separated list, and only an exact "items" entry counts, for example
    // expand=foo,items.
    const bool withItems = request.queryValue(QStringLiteral("expand"))
                               .split(QLatin1Char(','))
                               .contains(QStringLiteral("items"));
    return HttpReply::json(state.json.audiobook(*title, state.userOf(request), withItems));
}

HttpReply markRead(ServerState& state, const HttpRequest& request, const QString& idText) {
    UserRecord* user = state.userOf(request);
    // The user is checked before the id, so a missing or bad token outranks a bad title id.
    if (!user)
        return unauthorized();
    const auto id = parseId(idText);
    if (!id || !state.catalogue.title(*id))
        return AccountError::mediaNotFound().toReply();
    state.accounts.markRead(*user, *id);
    return HttpReply::json({{QStringLiteral("success"), true}});
}

HttpReply orderHistory(ServerState& state, const HttpRequest& request) {
    const UserRecord* user = state.userOf(request);
    if (!user)
        return unauthorized();
    QJsonArray items;
    for (const OrderRecord& order : user->orders)
        items.append(state.json.order(order, state.catalogue));
    return HttpReply::json({{QStringLiteral("items"), items}});
}

HttpReply downloadRecord(ServerState& state, const HttpRequest& request, const QString& idText) {
    // Only the presence of devicekey is checked; its value plays no part in the answer.
    if (!request.hasQuery(QStringLiteral("devicekey")))
        return AccountError::emptyField(QStringLiteral("devicekey")).toReply();
    const auto id = parseId(idText);
    const TitleRecord* title = id ? state.catalogue.title(*id) : nullptr;
    // Download records are given only for titles that are not audiobooks.
    if (!title || title->isAudiobook())
        return AccountError::mediaNotFound().toReply();
    return HttpReply::json(
        {{QStringLiteral("payload"), QJsonArray{state.json.downloadRecord(*title)}}});
}

HttpReply imageFile(const QString& path) {
    // An empty path means the image could not be had, which is answered as 500 rather than 404.
    if (path.isEmpty())
        return HttpReply::text("image not available", 500);
    return HttpReply::file(path, "image/png");
}

// Images are made on a worker when missing.
AsyncReply cover(ServerState& state, const QString& idText, bool thumbnail) {
    const auto id = parseId(idText);
    const TitleRecord* title = id ? state.catalogue.title(*id) : nullptr;
    if (!title)
        return HttpReply::text("not found", 404);
    // The title pointer stays usable on the worker because the catalogue is not changed once
    // built.
    return AsyncReply::offLoop(state.answerWorkers, [files = state.files, title, thumbnail] {
        return imageFile(files.cover(*title, thumbnail));
    });
}

AsyncReply authorPhoto(ServerState& state, const QString& idText) {
    const auto id = parseId(idText);
    const AuthorRecord* author = id ? state.catalogue.author(*id) : nullptr;
    if (!author)
        return HttpReply::text("not found", 404);
    return AsyncReply::offLoop(state.answerWorkers, [files = state.files, author] {
        return imageFile(files.authorPhoto(*author));
    });
}

} // namespace

void CatalogueEndpoints::install(Router& router, ServerState& state) {
    router.add("GET", QStringLiteral("/v2/media"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return mediaList(state, request);
               });
    router.add("GET", QStringLiteral("/v2/author"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return authorList(state, request);
               });
    router.add("GET", QStringLiteral("/v1/audio/([^/]*)"),
               [&state](const HttpRequest& request, const QStringList& captures) {
                   return audiobook(state, request, captures.at(0));
               });
    router.add("GET", QStringLiteral("/v1/user/read/([^/]*)"),
               [&state](const HttpRequest& request, const QStringList& captures) {
                   return markRead(state, request, captures.at(0));
               });
    router.add("GET", QStringLiteral("/v2/user/order-history"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return orderHistory(state, request);
               });
    router.add("GET", QStringLiteral("/v2/download/([^/]*)"),
               [&state](const HttpRequest& request, const QStringList& captures) {
                   return downloadRecord(state, request, captures.at(0));
               });
    router.add("GET", QStringLiteral("/files/covers/([^/]*?)(-thumb)?\\.png"),
               [&state](const HttpRequest&, const QStringList& captures) {
                   // The lazy capture lets the optional -thumb suffix be matched on its own.
                   // "12-thumb.png" gives id 12 and a thumbnail, while "12.png" leaves capture 1
                   // empty and gives the full cover.
                   return cover(state, captures.at(0), !captures.value(1).isEmpty());
               });
    router.add("GET", QStringLiteral("/files/authors/([^/]*)\\.png"),
               [&state](const HttpRequest&, const QStringList& captures) {
                   return authorPhoto(state, captures.at(0));
               });
}

} // namespace zelvo::devserver
