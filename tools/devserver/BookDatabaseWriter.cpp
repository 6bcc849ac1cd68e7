/*
 * Generates a book database for one title. statementsFor builds the table definitions and inserts,
 * with each page's HTML made from random sentence words. write runs these statements through
 * SqliteConnection into a uniquely named temporary file, then renames that file to the target
 * path. The generator is seeded from the seed and the title id, so the same seed and title give
 * the same pages and sections.
 */
#include "BookDatabaseWriter.h"

#include "SqliteConnection.h"
#include "WordLists.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <exception>

namespace zelvo::devserver {
namespace {

constexpr int pagesPerSection = 10;

QString paragraph(QRandomGenerator& random, int wordCount) {
    QStringList picked;
    const auto& vocabulary = words::sentenceWords();
    for (int i = 0; i < wordCount; ++i)
        picked.append(vocabulary.at(random.bounded(int(vocabulary.size()))));
    QString text = picked.join(QLatin1Char(' '));
    // page always asks for at least 25 words, so text is never empty when its first letter is
    // capitalised.
    text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

QString page(QRandomGenerator& random, int number) {
    QString html = QStringLiteral("<h3>%1</h3>").arg(number + 1);
    // Each page has three to five paragraphs of 25 to 54 words each. Roughly one paragraph in
    // three gets a footnote mark.
    const int paragraphs = 3 + random.bounded(3);
    for (int i = 0; i < paragraphs; ++i) {
        html += QStringLiteral("<p>%1").arg(paragraph(random, 25 + random.bounded(30)));
        if (random.bounded(3) == 0)
            html += QStringLiteral("<sub>%1</sub>").arg(i + 1);
        html += QStringLiteral("</p>");
    }
    // Pages 0, 3, 6 and so on each end with the same fixed passage.
    if (number % 3 == 0)
        html += QStringLiteral("<p><carabic>بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ</carabic></p>");
    return html;
}

QList<platform::SqlStatement> statementsFor(const TitleRecord& title, quint32 seed) {
    QRandomGenerator random(seed ^ quint32(title.id) * 2654435761u);
    QList<platform::SqlStatement> statements = {
        {QStringLiteral("CREATE TABLE content (id INTEGER PRIMARY KEY, text TEXT)"), {}},
        {QStringLiteral("CREATE TABLE section (name TEXT NOT NULL, startIndex INTEGER, "
                        "pageNumber INTEGER)"),
         {}},
        {QStringLiteral("CREATE TABLE bookmark (name TEXT NOT NULL, startIndex TEXT, "
                        "pageNumber TEXT)"),
         {}},
    };
    // A title whose pageCount is zero or negative still gets one page.
    const int pages = std::max(1, title.pageCount);
    for (int number = 0; number < pages; ++number) {
        statements.append(
            {QStringLiteral("INSERT INTO content (text) VALUES (?)"), {page(random, number)}});
        // A section row is added every ten pages, for example page 0 opens section 1 and page 10
        // opens section 2. pageNumber holds the zero-based page and startIndex is always 0.
        if (number % pagesPerSection == 0)
            statements.append(
                {QStringLiteral("INSERT INTO section VALUES (?, ?, ?)"),
                 {QStringLiteral("%1-боб").arg(number / pagesPerSection + 1), 0, number}});
    }
    statements.append({QStringLiteral("INSERT INTO bookmark VALUES (?, ?, ?)"),
                       {title.title, QStringLiteral("0"), QStringLiteral("0")}});
    return statements;
}

} // namespace

bool BookDatabaseWriter::write(const QString& path, const TitleRecord& title, quint32 seed) {
    // A name of its own for the file being written: another thread, or another server on the
    // same data folder, may be writing the same book. It goes when it is not renamed.
    QTemporaryFile partial(path + QStringLiteral(".XXXXXX.part"));
    if (!partial.open())
        return false;
    // The file is only reserved here; it is closed so the SQLite connection can open it by name.
    partial.close();
    try {
        sqlite::SqliteConnection connection(partial.fileName());
        connection.batch(statementsFor(title, seed));
    } catch (const std::exception&) {
        // On failure partial still auto-removes, so no half-written file is left beside the book.
        return false;
    }
    // Renaming never replaces a file; one made meanwhile by another writer is the same book.
    if (!partial.rename(path))
        return QFileInfo::exists(path);
    partial.setAutoRemove(false); // it is the book now
    partial.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

} // namespace zelvo::devserver
