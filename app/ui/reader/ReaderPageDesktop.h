#pragma once

#include "PageListView.h"
#include "PageStyle.h"
#include "records/Items.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>
#include <optional>
#include <utility>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zelvo {

class NavigationStack;

class AppSettingsNotifier;
class EmptyToolbar;
class LeftPageReader;
class PageControlBloc;
class PageListView;

// The reader: a full-window page with the side panel at the left and, at the right, the toolbar
// (reading settings, side panel on and off, bookmark) over the list of pages. Escape closes it;
// Left and Right move one page.
class ReaderPageDesktop : public QWidget {
    Q_OBJECT
public:
    // Builds the reader for the book with a new state holder of its own.
    static ReaderPageDesktop* page(const Items& book, QWidget* parent = nullptr);
    // Pushes the reader onto the application window's navigation stack, over the whole window.
    static ReaderPageDesktop* open(NavigationStack& windowStack, const Items& book);

    explicit ReaderPageDesktop(const Items& book, QWidget* parent = nullptr);

    PageControlBloc* bloc() const { return bloc_; }
    LeftPageReader* sidePanel() const { return panel_; }
    PageListView* pageList() const { return pageList_; }
    QToolButton* settingsButton() const { return settingsButton_; }
    QToolButton* panelButton() const { return panelButton_; }
    QToolButton* bookmarkButton() const { return bookmarkButton_; }
    EmptyToolbar* toolbar() const { return toolbar_; }
    QLabel* failureLabel() const { return failure_; }
    bool bookmarksListShown() const { return bookmarksList_; }
    // Dark pages: the dark page colour, or the application's dark theme.
    bool isDarkMode() const;
    // The colour of the bookmark icon: orange while the page in view has a bookmark.
    QColor bookmarkIconColor() const;
    // Closes the reader (the top page of the window's navigation).
    void close();

Q_SIGNALS:
    // The pages have been read (none when the book could not be opened).
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void bindKeys();
    void bindState();
    void startLoading();
    QCoro::Task<> layOutFirstPages();
    PageStyle pageStyle();
    void refresh();
    void refreshToolbar();
    void refreshPanel();
    void refreshIcons();
    void onBack();
    void toggleSidePanel();
    void setNarrow(bool narrow);
    bool panelCoversPages() const;
    void toggleBookmark();
    QToolButton* toolButton(const char* objectName, const char* nameKey);
    QColor plainIconColor() const;
    bool isRussian() const;
    QString fontFamily();

    PageControlBloc* bloc_;
    AppSettingsNotifier* settings_ = nullptr;
    LeftPageReader* panel_;
    QWidget* right_;
    QVBoxLayout* rightColumn_;
    EmptyToolbar* toolbar_ = nullptr;
    // The page colour's and the application theme's darkness the toolbar was made for.
    std::optional<std::pair<bool, bool>> toolbarLook_;
    QToolButton* settingsButton_;
    QToolButton* panelButton_;
    QToolButton* bookmarkButton_;
    PageListView* pageList_;
    QLabel* failure_;
    std::optional<bool> shownDark_;
    std::optional<std::pair<QRgb, QRgb>> iconColours_;
    std::pair<QString, QString> resolvedFont_;
    bool loadingStarted_ = false;
    // The pages in view at the opening, laid out ahead; unset until then.
    std::optional<PageListView::Prepared> firstPages_;
    bool bookmarksList_ = false;
    bool narrow_ = false;
    QHBoxLayout* row_ = nullptr;
};

} // namespace zelvo
