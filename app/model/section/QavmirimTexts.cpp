/*
 * Shows the section's texts and the selected one, with each new request numbered in generation_. A
 * run whose number is no longer the latest drops its result. runSearch narrows the list already
 * shown unless a reset is pending or the list is empty. Every list that is shown goes through
 * show, which selects the first text and emits changed and then settled.
 */
#include "QavmirimTexts.h"

#include "QavmirimHelper.h"
#include "SectionLogging.h"
#include "base/StartDetached.h"
#include "text/Translate.h"

#include <QPointer>

namespace zelvo {

QavmirimTexts::QavmirimTexts(QObject* parent) : QObject(parent) {}

QavmirimModel QavmirimTexts::selectedText() const {
    if (!texts_ || selected_ < 0 || selected_ >= texts_->size())
        return {};
    return texts_->at(selected_);
}

void QavmirimTexts::load() {
    // A failed load is reported with the translated message of this key, besides the log text.
    startDetached(runLoad(++generation_), {logSection(), QStringLiteral("Reading the texts"),
                                           qtTrId("qavmirim.texts_failed")});
}

void QavmirimTexts::search(const QString& query) {
    startDetached(runSearch(query, ++generation_),
                  {logSection(), QStringLiteral("Searching the texts")});
}

void QavmirimTexts::select(int position) {
    // A position outside the list, or the one already selected, emits nothing.
    if (!texts_ || position < 0 || position >= texts_->size() || position == selected_)
        return;
    selected_ = position;
    Q_EMIT changed();
}

QCoro::Task<> QavmirimTexts::runLoad(int generation) {
    QPointer<QavmirimTexts> self(this);
    std::optional<QList<QavmirimModel>> read;
    try {
        read = co_await QavmirimHelper::instance().getList();
    } catch (...) {
        // The page shows no texts; the failure itself is reported by the caller.
        if (self && generation == generation_)
            show({});
        throw;
    }
    if (!self || generation != generation_)
        co_return;
    show(std::move(*read));
}

QCoro::Task<> QavmirimTexts::runSearch(QString query, int generation) {
    QPointer<QavmirimTexts> self(this);
    // The flag stays set until some search shows its result. A search that meanwhile finds its run
    // outdated leaves the flag on, so the next search reads every text again.
    if (query.isEmpty())
        resetPending_ = true;
    QList<QavmirimModel> base;
    if (query.isEmpty() || resetPending_ || !texts_ || texts_->isEmpty()) {
        base = co_await QavmirimHelper::instance().getList();
        if (!self || generation != generation_)
            co_return;
    } else {
        // The narrowed list is searched again with no database read. Then the run has no await and
        // finishes before search returns.
        base = *texts_;
    }
    resetPending_ = false;
    if (query.isEmpty()) {
        show(std::move(base));
        co_return;
    }
    const QString lower = query.toLower();
    // A text matches when its lowercased body contains the lowercased query or its Cyrillic form.
    const QString cyrillic = Translate::toCyrilic(lower);
    QList<QavmirimModel> kept;
    for (const QavmirimModel& text : base) {
        if (!text.text) {
            // settled is emitted before the throw, so the page does not keep waiting for a search
            // that ended in failure.
            Q_EMIT settled();
            throw std::runtime_error("a text without its body cannot be searched");
        }
        const QString body = text.text->toLower();
        if (body.contains(lower) || body.contains(cyrillic))
            kept.append(text);
    }
    show(std::move(kept));
}

void QavmirimTexts::show(QList<QavmirimModel> texts) {
    texts_ = std::move(texts);
    // After any new list the first text is selected, or none while the list is empty.
    selected_ = texts_->isEmpty() ? -1 : 0;
    Q_EMIT changed();
    Q_EMIT settled();
}

} // namespace zelvo
