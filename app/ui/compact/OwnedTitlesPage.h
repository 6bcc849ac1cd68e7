#pragma once

#include "MyNestedAppBar.h"

class QLabel;
class QPushButton;

namespace zelvo {

class BookListModel;
class DownloadedListProvider;
class NavigationStack;
class TitleList;
class TitleStrip;
class ToggleSwitch;
struct Items;

// The layout the books and audiobooks tabs share: above the first row a header block with the
// strip of the titles opened last (a picture while none is), the order sheet and the
// only-downloaded switch; then one row per owned title, without prices. A tab whose list is
// empty shows nothing under its title bar.
class OwnedTitlesPage : public MyNestedAppBar {
    Q_OBJECT
public:
    struct Texts {
        const char* title;
        const char* sort;
        const char* onlyDownloaded;
    };
    static constexpr int headerHeight = 240;

    OwnedTitlesPage(DownloadedListProvider* listState, BookListModel* titles, Texts texts,
                    NavigationStack& windowStack, QWidget* parent);

    DownloadedListProvider* listState() const { return listState_; }
    BookListModel* titles() const { return titles_; }
    BookListModel* recent() const { return recent_; }
    QWidget* header() const { return header_; }
    QWidget* startReadingPicture() const { return startReading_; }
    ToggleSwitch* onlyDownloadedSwitch() const { return onlyDownloaded_; }
    QPushButton* sortButton() const { return sortButton_; }
    TitleList* list() const { return list_; }

Q_SIGNALS:
    // A row or a recent card was tapped.
    void titleTapped(const zelvo::Items& item);

protected:
    NavigationStack& windowStack() { return windowStack_; }

private:
    QWidget* makeHeader(const Texts& texts);
    void showRecent();

    NavigationStack& windowStack_;
    DownloadedListProvider* listState_;
    BookListModel* titles_;
    BookListModel* recent_;
    QWidget* header_ = nullptr;
    TitleStrip* recentStrip_ = nullptr;
    QWidget* startReading_ = nullptr;
    ToggleSwitch* onlyDownloaded_ = nullptr;
    QPushButton* sortButton_ = nullptr;
    TitleList* list_ = nullptr;
};

} // namespace zelvo
