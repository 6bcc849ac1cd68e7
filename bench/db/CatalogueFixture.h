/*
 * Generates a repeatable benchmark catalogue, and either stores it or renders it as a media list
 * answer. Each random list draws from its own QRandomGenerator: seed_ for the purchase rows and
 * seed_ + 1 for the descriptive rows. A given count and seed therefore give the same rows on every
 * call. Both lists use ids 1 to count_ and the same title per index, so mediaListJson can join
 * them by position. The local state and the download records need no draws.
 */
#pragma once

#include "library/BooksDao.h"
#include "library/ConfigDao.h"
#include "records/BookConfig.h"
#include "records/BookKey.h"
#include "records/Contents.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRandomGenerator>
#include <QString>

namespace zelvo::bench {

// A deterministic catalogue of `count` titles shaped like the publisher's: mostly Uzbek and
// Russian books, a share of audiobooks, some "qq" titles and titles without language, author 2
// and the Qoravel shelf (category 6), prices with spaces between digit groups, discounts,
// campaign titles, purchases, and local state and download records for a few titles.
class CatalogueFixture {
public:
    // A count of zero or less gives empty lists from every generator, since each loop starts at
    // index 0 and runs while index < count_.
    explicit CatalogueFixture(int count, quint32 seed = 7) : count_(count), seed_(seed) {}

    int count() const { return count_; }

    // Where the covers of the titles are, with %1 for the title's id.
    QString imageAddress = QStringLiteral("https://files.example/covers/%1.jpg");
    QString thumbAddress = QStringLiteral("https://files.example/thumbs/%1.jpg");

    // Stores the whole catalogue as a synchronisation would, plus the local state and the
    // download records.
    QCoro::Task<> fill(BooksDao& books, ConfigDao& configs) const {
        // Each insert is awaited before the next starts; for 10 000 titles the loops below make
        // 500 config inserts and 500 key inserts, one call each.
        co_await books.insertList(syncedItems());
        co_await books.insertListContents(contents());
        for (const BookConfig& config : localState())
            co_await configs.insertConfig(config);
        for (const BookKey& key : downloadRecords())
            co_await books.insertBookKey(key);
    }

    // The rows the synchronisation stores from the purchase-state list.
    QList<Items> syncedItems() const {
        // The order of the bounded() calls is part of the output: adding, removing or reordering a
        // draw changes every later row.
        QRandomGenerator random(seed_);
        QList<Items> items;
        items.reserve(count_);
        for (int index = 0; index < count_; ++index) {
            Items item;
            item.id = index + 1;
            item.title = title(index);
            // bounded(n) gives 0..n-1 and only 0 counts, so about one title in ten is purchased,
            // one in fifty is a campaign and one in twenty is read.
            item.purchased = random.bounded(10) == 0 ? 1 : 0;
            item.iscampaign = random.bounded(50) == 0;
            item.read = random.bounded(20) == 0;
            const int price = 5 + random.bounded(200);
            // Prices run from 5 to 204 thousand. Multiples of 3 get a space before the thousands:
            // price 9 gives "9 000", while price 10 gives "10000".
            item.pricesum = price % 3 == 0 ? QStringLiteral("%1 000").arg(price)
                                           : QString::number(price * 1000);
            // One title in five gets an old price above the current one, e.g. price 10 and a draw
            // of 4 give (10 + 1 + 4) * 1000 = 15000; the others leave oldPrice unset.
            if (random.bounded(5) == 0)
                item.oldPrice = QString::number((price + 1 + random.bounded(50)) * 1000);
            items << item;
        }
        return items;
    }

    QList<Contents> contents() const {
        // A seed of its own keeps these draws apart from syncedItems, so either list can be built
        // alone and still match the other by id and title.
        QRandomGenerator random(seed_ + 1);
        static const QString languages[] = {"uz", "uz", "uz", "uz", "ru", "ru", "ru", "qq"};
        QList<Contents> rows;
        rows.reserve(count_);
        for (int index = 0; index < count_; ++index) {
            Contents row;
            row.id = index + 1;
            // One title in fifty keeps lang unset and skips the language draw, which shifts every
            // later draw. The eight slots give uz four chances in eight, ru three and qq one.
            if (random.bounded(50) != 0)
                row.lang = languages[random.bounded(8)];
            row.mtype =
                random.bounded(10) < 7 ? QStringLiteral("book") : QStringLiteral("audiobook");
            row.image = imageAddress.arg(index + 1);
            row.thumb = thumbAddress.arg(index + 1);
            row.updated = date(random);
            row.entered = date(random);
            row.title = title(index);
            row.friendlyUrl = QStringLiteral("kitob-%1").arg(index + 1);
            // One title in twenty has author 2; the other branch yields 3..402, so author 2 comes
            // only from the first. The name is built from the id, so author 2's titles carry the
            // name the author-books benchmark asks for.
            row.authorId = random.bounded(20) == 0 ? 2 : 3 + random.bounded(400);
            row.author = QStringLiteral("Муаллиф %1").arg(*row.authorId);
            row.releaseDate = QStringLiteral("2019");
            row.volume = QString::number(100 + random.bounded(500));
            row.tableContents = QStringLiteral("1. Кириш\n2. Биринчи боб\n3. Иккинчи боб");
            row.description = text(QStringLiteral("<p>Китоб ҳақида қисқача маълумот. </p>"), 10);
            row.contents = text(QStringLiteral("<li>Боб</li>"), 20);
            // Category 6 comes only from the first branch, for about one title in twenty; the rest
            // fall on 1..5.
            row.categoryId = random.bounded(20) == 0 ? 6 : 1 + random.bounded(5);
            rows << row;
        }
        return rows;
    }

    QList<BookConfig> localState() const {
        QList<BookConfig> rows;
        for (int index = 0; index < count_; index += 20) {
            BookConfig config;
            config.bookId = index + 1;
            // Index 0, 40, 80 (ids 1, 41, 81) are saved and index 20, 60 are not; time grows with
            // the index, so no two rows share a time.
            config.saved = index % 40 == 0 ? 1 : 0;
            config.lastReading = 1;
            config.time = 1700000000000 + index;
            rows << config;
        }
        return rows;
    }

    QList<BookKey> downloadRecords() const {
        QList<BookKey> rows;
        for (int index = 0; index < count_; index += 20)
            rows << BookKey{index + 1, true,
                            QStringLiteral("https://mirror.example/%1.db").arg(index + 1),
                            QStringLiteral("https://aws.example/%1.db").arg(index + 1)};
        return rows;
    }

    // The media list answer; `wholeRecords` adds every descriptive key to each title.
    QByteArray mediaListJson(bool wholeRecords) const {
        const QList<Items> items = syncedItems();
        const QList<Contents> descriptive = contents();
        QJsonArray array;
        for (int index = 0; index < count_; ++index) {
            const Items& item = items[index];
            // Each optional is dereferenced, so syncedItems must set every one of them. oldPrice
            // is the only one it may leave empty, and it becomes an explicit JSON null.
            QJsonObject json{{"id", *item.id},
                             {"title", *item.title},
                             {"purchased", *item.purchased},
                             {"iscampaign", *item.iscampaign},
                             {"read", *item.read},
                             {"pricesum", *item.pricesum},
                             {"old_price", item.oldPrice ? QJsonValue(*item.oldPrice)
                                                         : QJsonValue(QJsonValue::Null)}};
            if (wholeRecords) {
                const Contents& row = descriptive[index];
                // Inserting an undefined QJsonValue leaves the key out, so a title without
                // language has no lang key at all, unlike old_price.
                json.insert("lang", row.lang ? QJsonValue(*row.lang) : QJsonValue());
                json.insert("mtype", *row.mtype);
                json.insert("image", *row.image);
                json.insert("thumb", *row.thumb);
                json.insert("updated", *row.updated);
                json.insert("entered", *row.entered);
                json.insert("friendly_url", *row.friendlyUrl);
                json.insert("author", *row.author);
                json.insert("release_date", *row.releaseDate);
                json.insert("volume", *row.volume);
                json.insert("table_contents", *row.tableContents);
                json.insert("description", *row.description);
                json.insert("contents", *row.contents);
                json.insert("category_id", *row.categoryId);
                json.insert("author_id", *row.authorId);
            }
            array.append(json);
        }
        return QJsonDocument(QJsonObject{{"items", array}}).toJson(QJsonDocument::Compact);
    }

private:
    static QString title(int index) {
        return QStringLiteral("Ўтган кунлар, %1-жилд").arg(index + 1);
    }

    static QString date(QRandomGenerator& random) {
        // Years 2015..2024 and days 1..28, both month and day zero-padded, so every date exists;
        // draws 3, 4 and 8 give "2018-05-09 10:00:00".
        return QStringLiteral("20%1-%2-%3 10:00:00")
            .arg(15 + random.bounded(10))
            .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
            .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'));
    }

    static QString text(const QString& piece, int repeats) { return piece.repeated(repeats); }

    int count_;
    quint32 seed_;
};

} // namespace zelvo::bench
