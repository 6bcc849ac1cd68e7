/*
 * Produces a repeatable fake catalogue of authors and titles from one seeded random generator.
 * Builder first makes the author list, then walks the title indices, giving each title an id from
 * nextId and filling it in makeTitle, and last tallies each author's titles by language and type.
 * Every random choice draws from the same generator in a fixed order, so moving, adding or
 * removing a draw shifts every later value for a given seed. Ids of the reading plan's books are
 * never stepped over, and those titles take their title, language and author from the plan rather
 * than from random words.
 */
#include "CatalogueGenerator.h"

#include "Mp3Writer.h"
#include "ReadingPlanBooks.h"
#include "WordLists.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace zelvo::devserver {
namespace {

// Every reading plan title gets this author, as do indices 0, 1 and every index with remainder 7
// modulo 20 in authorFor.
constexpr int qavmirimAuthorId = 2;
// Used for index 2 and every index with remainder 5 modulo 23; authorFor clamps it to the author
// count, which authorCountFor keeps at 16 or more.
constexpr int secondFixedAuthorId = 14;
// Index 3 always gets this category, and 12% of the other titles do.
constexpr int seriesCategoryId = 6;

// The reading plan's book with this id, or null: the catalogue lists the plan's books under
// their own ids and titles, by the section's author.
const ReadingPlanBooks::Book* planBook(int id) {
    for (const ReadingPlanBooks::Stage& stage : ReadingPlanBooks::stages) {
        for (const ReadingPlanBooks::Book& book : stage.books) {
            if (book.id == id)
                return &book;
        }
    }
    return nullptr;
}

// Only called for an id that planBook has found; it picks ru or uz for that title.
bool isRussianPlanBook(int id) {
    return std::find(std::begin(ReadingPlanBooks::russianIds),
                     std::end(ReadingPlanBooks::russianIds),
                     id) != std::end(ReadingPlanBooks::russianIds);
}

// Holds the generator and the running chapter id for one generate call; config_ is a reference, so
// a Builder must not outlive the config it was given.
class Builder {
public:
    Builder(const ServerConfig& config)
        : config_(config), random_(config.seed), authorCount_(authorCountFor(config.titleCount)) {}

    Catalogue build() {
        // Authors come first because makeTitle reads author names by id, and their draws precede
        // every title's draws.
        QList<AuthorRecord> authors = makeAuthors();
        QList<TitleRecord> titles;
        titles.reserve(config_.titleCount);
        int id = 0;
        for (int index = 0; index < config_.titleCount; ++index) {
            id = nextId(id);
            titles.append(makeTitle(index, id, authors));
        }
        // Counting runs after every title exists, since it only adds to the records already in
        // authors.
        countTitles(titles, authors);
        return Catalogue(std::move(titles), std::move(authors));
    }

private:
    // One author per eight titles, held between 16 and 3000: 100 titles give 12, raised to 16;
    // 40000 titles give 5000, cut to 3000.
    static int authorCountFor(int titleCount) { return std::clamp(titleCount / 8, 16, 3000); }

    // Ids rise by one, now and then by more, but never past a book of the reading plan.
    int nextId(int id) {
        // One time in ten the step grows by 0 to 2 extra, so next is id+1, id+2 or id+3.
        const int next = id + 1 + (random_.bounded(10) == 0 ? int(random_.bounded(3)) : 0);
        // A plan book id that the step would jump over is returned instead: from id 5 with next 8,
        // ids 6 and 7 are checked, and a plan book at 7 yields 7.
        for (int skipped = id + 1; skipped < next; ++skipped) {
            if (planBook(skipped))
                return skipped;
        }
        return next;
    }

    // Succeeds when the draw from 0 to 99 falls below percent, so chance(8) succeeds for draws 0
    // to 7.
    bool chance(int percent) { return int(random_.bounded(100)) < percent; }
    template <class List> const auto& pick(const List& list) {
        return list.at(random_.bounded(int(list.size())));
    }

    QList<AuthorRecord> makeAuthors() {
        QList<AuthorRecord> authors;
        const auto& given = words::givenNames();
        const auto& family = words::familyNames();
        // Author ids run from 1 to authorCount_ and sit at list position id-1, which makeTitle and
        // countTitles rely on.
        for (int id = 1; id <= authorCount_; ++id) {
            AuthorRecord author;
            author.id = id;
            const int combination = id - 1;
            const qsizetype pairs = given.size() * family.size();
            // Given names vary fastest: with, say, 10 given and 5 family names, combination 12 is
            // given name 2 with family name 1.
            const QString first = given.at(combination % given.size());
            const QString last = family.at((combination / given.size()) % family.size());
            // Past the plain pairs, a middle initial keeps the names apart.
            static const QString initials = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЧШЭЮЯЎҚҒҲ");
            // Once every plain pair is used the pairs repeat with an initial: with 50 pairs,
            // combinations 50 to 99 take the first initial and 100 to 149 the second, wrapping
            // after the last.
            author.name =
                combination < pairs
                    ? first + QLatin1Char(' ') + last
                    : QStringLiteral("%1 %2. %3")
                          .arg(first, initials.at((combination / pairs - 1) % initials.size()),
                               last);
            author.content = QStringLiteral("<p>%1 — %2.</p>").arg(author.name, sentence(18));
            authors.append(author);
        }
        return authors;
    }

    // Words are drawn independently, so repeats can occur; only the first letter is raised to
    // upper case.
    QString sentence(int wordCount) {
        QStringList picked;
        for (int i = 0; i < wordCount; ++i)
            picked.append(pick(words::sentenceWords()));
        QString text = picked.join(QLatin1Char(' '));
        text[0] = text[0].toUpper();
        return text;
    }

    // The first four indices are Uzbek without a draw; later ones are 65% uz, 20% ru, 8% qq and 7%
    // empty, and an empty lang leaves the key out of the JSON.
    QString language(int index) {
        if (index < 4)
            return QStringLiteral("uz");
        const int roll = random_.bounded(100);
        if (roll < 65)
            return QStringLiteral("uz");
        if (roll < 85)
            return QStringLiteral("ru");
        if (roll < 93)
            return QStringLiteral("qq");
        return {};
    }

    QString titleText(const QString& lang) {
        // Russian and Karakalpak get their own vocabularies; uz and the empty language both use
        // the Uzbek one.
        const QStringList& vocabulary = lang == QLatin1String("ru") ? words::russianTitleWords()
                                        : lang == QLatin1String("qq")
                                            ? words::karakalpakTitleWords()
                                            : words::uzbekTitleWords();
        QStringList picked;
        // Two to four words, lower-cased as a whole and then given a capital first letter.
        const int count = 2 + random_.bounded(3);
        for (int i = 0; i < count; ++i)
            picked.append(pick(vocabulary));
        QString text = picked.join(QLatin1Char(' ')).toLower();
        text[0] = text[0].toUpper();
        return text;
    }

    int authorFor(int index) {
        // The checks run in order, so an index that matches both rules, such as 327 (327 % 20 = 7
        // and 327 % 23 = 5), gets qavmirimAuthorId. Fixed indices take no draw; the rest pick
        // uniformly from 1 to authorCount_.
        if (index == 0 || index == 1 || index % 20 == 7)
            return qavmirimAuthorId;
        if (index == 2 || index % 23 == 5)
            return std::min(secondFixedAuthorId, authorCount_);
        return 1 + random_.bounded(authorCount_);
    }

    void setPrices(TitleRecord& title) {
        // 8% of titles get no price: half of them "0" and half an empty string.
        if (chance(8)) {
            title.pricesum = chance(50) ? QStringLiteral("0") : QString();
            return;
        }
        // Whole thousands from 5000 to 250000.
        const int price = (5 + random_.bounded(246)) * 1000;
        title.pricesum = CatalogueGenerator::groupedPrice(price);
        // Draws 0 to 19 set an old price 5000 to 50000 higher; 20 to 27 set it equal to the price
        // on even draws and 1000 lower on odd ones; 28 to 99 leave it empty, so old_price is not
        // sent.
        const int roll = random_.bounded(100);
        if (roll < 20)
            title.oldPrice =
                CatalogueGenerator::groupedPrice(price + (5 + random_.bounded(46)) * 1000);
        else if (roll < 28)
            title.oldPrice = CatalogueGenerator::groupedPrice(price - (roll % 2) * 1000);
    }

    void setDates(TitleRecord& title) {
        static const QDateTime start(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC);
        // Entered falls within about three years of a fixed UTC start and updated up to 200 days
        // later, so updated is never earlier; both bounds fit in an int.
        const QDateTime entered = start.addSecs(random_.bounded(3 * 365 * 24 * 3600));
        const QDateTime updated = entered.addSecs(random_.bounded(200 * 24 * 3600));
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        title.entered = entered.toString(format);
        title.updated = updated.toString(format);
        // The release date is only the year the title was entered.
        title.releaseDate = QString::number(entered.date().year());
    }

    void addChapters(TitleRecord& title) {
        // Three to twelve chapters, numbered in order from 1.
        const int count = 3 + random_.bounded(10);
        QStringList names;
        for (int order = 1; order <= count; ++order) {
            ChapterRecord chapter;
            // One counter serves the whole catalogue from 500001, so chapter ids never repeat
            // between titles.
            chapter.id = nextChapterId_++;
            chapter.order = order;
            chapter.title =
                QStringLiteral("%1-боб. %2").arg(order).arg(titleText(QStringLiteral("uz")));
            // With min 60 and max 90 the lengths run from 60 to 90 inclusive; a maximum below the
            // minimum gives span 0, so every chapter gets the minimum, and never less than 1
            // second.
            const int span = std::max(0, config_.maxChapterSeconds - config_.minChapterSeconds);
            chapter.seconds =
                std::max(1, config_.minChapterSeconds + int(random_.bounded(span + 1)));
            chapter.fileSize = Mp3Writer::fileSizeFor(chapter.seconds);
            chapter.tasIx = !chance(15);
            names.append(chapter.title);
            title.chapters.append(chapter);
        }
        // The chapter titles joined with '|' form an audiobook's contents; books get an HTML list
        // instead.
        title.contents = names.join(QLatin1Char('|'));
    }

    QString bookContents() {
        QString html = QStringLiteral("<ol>");
        // Three to eight list entries.
        const int count = 3 + random_.bounded(6);
        for (int i = 1; i <= count; ++i)
            html += QStringLiteral("<li>%1. %2</li>").arg(i).arg(titleText(QStringLiteral("uz")));
        return html + QStringLiteral("</ol>");
    }

    TitleRecord makeTitle(int index, int id, const QList<AuthorRecord>& authors) {
        TitleRecord title;
        title.id = id;
        // Plan titles skip the language, type, title and author draws, so later titles see a
        // different random sequence than they would after a non-plan id.
        const ReadingPlanBooks::Book* plan = planBook(id);
        if (plan) {
            title.lang = isRussianPlanBook(id) ? QStringLiteral("ru") : QStringLiteral("uz");
            title.mtype = QStringLiteral("book");
            title.title = QString::fromUtf16(plan->title.data(), qsizetype(plan->title.size()));
            title.authorId = qavmirimAuthorId;
        } else {
            title.lang = language(index);
            // Index 1 is always an audiobook and indices 0, 2 and 3 are always books; from index 4
            // about 30% are audiobooks, and only those later indices take a draw.
            title.mtype = (index == 1 || (index > 3 && chance(30))) ? QStringLiteral("audiobook")
                                                                    : QStringLiteral("book");
            title.title = titleText(title.lang);
            title.authorId = authorFor(index);
        }
        // The trailing id keeps slugs apart even when two titles share the same words.
        title.friendlyUrl = words::latinSlug(title.title) + QLatin1Char('-') + QString::number(id);
        // authorId counts from 1 while the list counts from 0.
        title.author = authors.at(title.authorId - 1).name;
        // Apart from index 3 and the 12% share, the category is drawn from 1 to 8, which can also
        // be 6.
        title.categoryId = (index == 3 || chance(12)) ? seriesCategoryId : 1 + random_.bounded(8);
        setPrices(title);
        title.campaign = chance(5);
        setDates(title);
        title.description = QStringLiteral("<p>%1.</p><p><b>Муаллиф:</b> %2</p><p><i>%3.</i></p>")
                                .arg(sentence(20 + random_.bounded(20)), title.author, sentence(8));
        title.volume = QStringLiteral("%1 бет").arg(80 + random_.bounded(400));
        title.tableContents = QStringLiteral("%1 та боб").arg(3 + random_.bounded(20));
        title.bookTasIx = !chance(15);
        if (title.isAudiobook()) {
            addChapters(title);
        } else {
            title.contents = bookContents();
            // Every 25th title (indices 24, 49, 74 and so on) gets the large page count.
            title.pageCount = index % 25 == 24 ? config_.largeBookPages : config_.bookPages;
        }
        return title;
    }

    // An empty lang counts as Uzbek here, matching titleText's fallback.
    void countTitles(const QList<TitleRecord>& titles, QList<AuthorRecord>& authors) {
        for (const TitleRecord& title : titles) {
            AuthorRecord& author = authors[title.authorId - 1];
            const bool audio = title.isAudiobook();
            if (title.lang == QLatin1String("ru"))
                ++(audio ? author.audiobookCountRu : author.bookCountRu);
            else if (title.lang == QLatin1String("qq"))
                ++(audio ? author.audiobookCountQq : author.bookCountQq);
            else
                ++(audio ? author.audiobookCountUz : author.bookCountUz);
        }
    }

    const ServerConfig& config_;
    QRandomGenerator random_;
    int authorCount_;
    // Carries on across every title of one build; see addChapters.
    int nextChapterId_ = 500001;
};

} // namespace

Catalogue CatalogueGenerator::generate(const ServerConfig& config) {
    // A fresh Builder per call, so two calls with the same config give equal catalogues.
    return Builder(config).build();
}

QString CatalogueGenerator::groupedPrice(int amount) {
    QString digits = QString::number(amount);
    // Spaces go in from the right every three digits: 1250000 gets one at position 4 and then at
    // 1, giving "1 250 000"; amounts below 1000 stay as they are.
    for (qsizetype position = digits.size() - 3; position > 0; position -= 3)
        digits.insert(position, QLatin1Char(' '));
    return digits;
}

} // namespace zelvo::devserver
