#pragma once

#include <QList>
#include <QString>

namespace zelvo::devserver {

// One chapter of an audiobook; its MP3 file is made so that its length and size match
// `seconds` and `fileSize` exactly.
struct ChapterRecord {
    int id = 0;
    QString title;
    int seconds = 0;
    qint64 fileSize = 0;
    int order = 0;
    bool tasIx = true;
};

// One title of the catalogue. An empty `lang` or `oldPrice` means the key is not sent.
struct TitleRecord {
    int id = 0;
    QString lang;
    QString mtype;
    QString title;
    QString friendlyUrl;
    QString author;
    int authorId = 0;
    int categoryId = 0;
    QString pricesum;
    QString oldPrice;
    bool campaign = false;
    QString description;
    QString contents;
    QString updated;
    QString entered;
    QString releaseDate;
    QString volume;
    QString tableContents;
    int pageCount = 0;
    bool bookTasIx = true;
    QList<ChapterRecord> chapters;

    bool isAudiobook() const { return mtype == QLatin1String("audiobook"); }
};

struct AuthorRecord {
    int id = 0;
    QString name;
    QString content;
    int bookCountUz = 0;
    int bookCountRu = 0;
    int bookCountQq = 0;
    int audiobookCountUz = 0;
    int audiobookCountRu = 0;
    int audiobookCountQq = 0;
};

} // namespace zelvo::devserver
