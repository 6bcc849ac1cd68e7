#pragma once

#include "QavmirimModel.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

namespace zelvo {

// The state of the full-text page: the texts shown and the selected one. A search narrows the
// list shown; an empty query, or a search over an empty list, starts again from every text.
// After every new list the first text is selected (none while the list is empty).
class QavmirimTexts : public QObject {
    Q_OBJECT
public:
    explicit QavmirimTexts(QObject* parent = nullptr);

    // Unset until the texts have been read.
    const std::optional<QList<QavmirimModel>>& texts() const { return texts_; }
    // The selected position, -1 while the list is empty.
    int selected() const { return selected_; }
    // The selected text, or an empty one.
    QavmirimModel selectedText() const;

    // Reads every text.
    void load();
    // The search field changed.
    void search(const QString& query);
    // Selects the text at the position; a position outside the list changes nothing.
    void select(int position);

Q_SIGNALS:
    // The list shown or the selection changed.
    void changed();
    // Every text the page asked for arrived (after load, and after each search).
    void settled();

private:
    QCoro::Task<> runLoad(int generation);
    QCoro::Task<> runSearch(QString query, int generation);
    void show(QList<QavmirimModel> texts);

    std::optional<QList<QavmirimModel>> texts_;
    int selected_ = -1;
    int generation_ = 0;
    // An empty query asked for every text and the answer has not been shown yet: a search that
    // comes meanwhile starts from every text, not from the narrowed list still shown.
    bool resetPending_ = false;
};

} // namespace zelvo
