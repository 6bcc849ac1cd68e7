/*
 * Reads one category's list through the query, builds a title index over it and answers each typed
 * text from that index. Every searchWord bumps a generation counter that the read checks after
 * resuming, so only the latest text reaches show.
 */
#include "SearchBloc.h"

#include "base/ErrorReporter.h"
#include "base/StartDetached.h"

#include <QLoggingCategory>
#include <QPointer>

namespace zelvo {

namespace {
Q_LOGGING_CATEGORY(logSearch, "zelvo.catalogue")
}

SearchBloc::SearchBloc(Query query, QObject* parent) : QObject(parent), query_(std::move(query)) {}

void SearchBloc::searchWord(const QString& text) {
    // The bump also drops any read still in flight, so its late answer cannot replace what this
    // text shows.
    const int generation = ++generation_;
    if (list_ && !list_->isEmpty()) {
        show(text);
        return;
    }
    startDetached(search(generation, text), {logSearch(), QStringLiteral("Searching a list")});
}

QCoro::Task<> SearchBloc::search(int generation, QString text) {
    // The QPointer tells whether this object was destroyed while the read was suspended, after
    // which no member may be touched.
    QPointer<SearchBloc> self(this);
    QList<Items> answer;
    try {
        auto reading = query_();
        answer = co_await std::move(reading);
    } catch (const std::exception& error) {
        qCWarning(logSearch) << "The list to search could not be read:" << error.what();
        if (self && generation == generation_)
            showNotice(qtTrId("search.failed"));
        co_return;
    }
    if (!self || generation != generation_)
        co_return;
    list_ = std::make_shared<const QList<Items>>(std::move(answer));
    index_ = std::make_unique<TitleSearchIndex>(*list_);
    show(text);
}

void SearchBloc::show(const QString& text) {
    found_.clear();
    // show needs index_, which exists whenever list_ does; an empty list gives no matches and so
    // the fail state.
    const std::vector<char> matches = index_->matching(text.toLower());
    for (qsizetype row = 0; row < qsizetype(matches.size()); ++row) {
        if (matches[row])
            found_.push_back(row);
    }
    state_ = found_.empty() ? State::fail : State::success;
    Q_EMIT stateChanged(state_);
}

} // namespace zelvo
