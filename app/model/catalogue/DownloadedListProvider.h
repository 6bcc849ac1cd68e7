#pragma once

#include "ProviderOnlyDownloaded.h"

#include <QString>

namespace zelvo {

// The state of a list of owned titles of one category: order and only-downloaded filter stored
// under that category, and the search text.
class DownloadedListProvider : public ProviderOnlyDownloaded {
    Q_OBJECT
public:
    DownloadedListProvider(Pages category, QObject* parent);

    QString search() const { return search_; }
    void init();
    void sortItems(Sort sort) override;
    using ProviderOnlyDownloaded::toogleOnlyDownloaded;
    void toogleOnlyDownloaded(bool value);
    void setSearch(const QString& text);

private:
    Pages category_;
    QString search_;
};

// The books page's state, shared with the read-books page.
class BookPageProvider : public DownloadedListProvider {
    Q_OBJECT
public:
    explicit BookPageProvider(QObject* parent = nullptr)
        : DownloadedListProvider(Pages::book, parent) {}
};

// The audiobooks page's state.
class AudioPageProvider : public DownloadedListProvider {
    Q_OBJECT
public:
    explicit AudioPageProvider(QObject* parent = nullptr)
        : DownloadedListProvider(Pages::audio, parent) {}
};

} // namespace zelvo
