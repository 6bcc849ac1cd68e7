#pragma once

#include "TitleSearchIndex.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace zelvo {

// The search page's state: the titles of one list category whose title contains the typed
// text, as typed or turned into Cyrillic, or whose Latin form contains it. The category's list is
// read once (again while it answers nothing) and kept while the page lives. Only the answer to
// the last text typed is shown: an earlier one that arrives late is dropped.
class SearchBloc : public QObject {
    Q_OBJECT
public:
    using Query = std::function<QCoro::Task<QList<Items>>()>;
    enum class State { initial, success, fail };
    Q_ENUM(State)

    SearchBloc(Query query, QObject* parent = nullptr);

    // A text was typed (the whole text of the field).
    void searchWord(const QString& text);

    State state() const { return state_; }
    // The kept list and the positions of the matching titles, in the list's order.
    std::shared_ptr<const QList<Items>> list() const { return list_; }
    const std::vector<qsizetype>& found() const { return found_; }

Q_SIGNALS:
    void stateChanged(zelvo::SearchBloc::State state);

private:
    QCoro::Task<> search(int generation, QString text);
    void show(const QString& text);

    Query query_;
    std::shared_ptr<const QList<Items>> list_;
    std::unique_ptr<TitleSearchIndex> index_;
    std::vector<qsizetype> found_;
    State state_ = State::initial;
    int generation_ = 0;
};

} // namespace zelvo
