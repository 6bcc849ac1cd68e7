#pragma once

#include "records/Author.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>

namespace zelvo {

class AuthorsProvider;

// The authors list, long-lived: it reads the authors, remembers the answer and shows it arranged
// by its holder's search. A change of the search arranges the remembered answer again; the
// authors are read again only when the library wrote a table the query reads since, or when
// asked to (`reload`).
class AuthorListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Query = std::function<QCoro::Task<QList<Author>>()>;

    // A list that shows what `show` is given (tests, previews).
    explicit AuthorListModel(QObject* parent = nullptr);
    // Reads with `query`, which reads the library tables `readTables`; follows `holder`.
    AuthorListModel(Query query, QSet<QString> readTables, AuthorsProvider* holder,
                    QObject* parent);

    // The authors page's arrangement: author 14 moved to the end (when present), then only the
    // authors whose lower-cased name contains the lower-cased `search` or its Cyrillic form, or
    // whose lower-cased Latin name contains it.
    static QList<Author> arrange(QList<Author> authors, const QString& search);

    // Reads the authors again.
    void reload();
    // The library wrote `tables`: an answer read from one of them is read again at the next
    // change of the holder, or at once once `readAgainOnWrite` was called.
    void libraryWrote(const QSet<QString>& tables);
    // A page that shows the list for good (no holder change to wait for) follows every write.
    void readAgainOnWrite() { readsAgainOnWrite_ = true; }
    // True once an answer is shown.
    bool hasAnswer() const { return remembered_.has_value(); }
    // The last answer held no author at all (whatever the search).
    bool answerIsEmpty() const { return !remembered_ || remembered_->isEmpty(); }
    // The names are shown in the script of the interface language: every card is drawn again.
    void relabel();

    void show(QList<Author> authors);
    const Author& authorAt(int row) const { return authors_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
    // An answer is arranged and shown (also an empty one).
    void listShown();
    // Reading failed before any answer was shown: there is nothing to show but a retry.
    void listFailed();

private:
    void holderChanged();
    void showArranged();
    QCoro::Task<> runQuery(int generation);

    Query query_;
    QSet<QString> readTables_;
    QPointer<AuthorsProvider> holder_;
    std::optional<QList<Author>> remembered_;
    bool rememberedIsStale_ = false;
    bool readsAgainOnWrite_ = false;
    int generation_ = 0;
    QList<Author> authors_;
};

} // namespace zelvo
