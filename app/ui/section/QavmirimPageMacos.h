#pragma once

#include "section/QavmirimState.h"
#include "settings/Pages.h"

#include <QWidget>

class QScrollArea;
class QStackedWidget;

namespace zelvo {

class BookStrip;
class NavigationStack;
class QavmirimBannerDesktop;
class QavmirimBloc;
class ReadingSystemBannerDesktop;
class SearchController;
class SearchPageQavmirimDesktop;
class ShowAllWidget;
class StyledContainer;
class Toolbar;

// The Qavmirim section page: the section banner, the reading-plan banner, the author's books
// and audiobooks in two strips with show-all links and the apps strip; while the search field
// holds a query the matching works in a grid. Its holder reads again when the library changes;
// its parts repaint themselves in another look and turn their texts in another language.
class QavmirimPageMacos : public QWidget {
    Q_OBJECT
public:
    // The page with a new state holder of its own, which starts loading at once. The full lists
    // and the reading plan open on `pane`, the right pane's navigation stack; the section's full
    // texts, readers and players on `windowStack`, the application window's.
    static QavmirimPageMacos* page(NavigationStack& pane, NavigationStack& windowStack,
                                   QWidget* parent);

    QavmirimPageMacos(QavmirimBloc* bloc, NavigationStack& pane, NavigationStack& windowStack,
                      QWidget* parent = nullptr);

    QavmirimBloc* bloc() const { return bloc_; }
    Toolbar* toolbar() const { return toolbar_; }
    QavmirimBannerDesktop* banner() const { return banner_; }
    ReadingSystemBannerDesktop* readingBanner() const { return readingBanner_; }
    BookStrip* booksStrip() const { return booksStrip_; }
    BookStrip* audiobooksStrip() const { return audiobooksStrip_; }
    ShowAllWidget* booksShowAll() const { return booksShowAll_; }
    ShowAllWidget* audiobooksShowAll() const { return audiobooksShowAll_; }
    // The search grid, made when a search is first shown (or asked for).
    SearchPageQavmirimDesktop* searchPage();
    StyledContainer* container() const { return container_; }
    bool showsSearch() const;

Q_SIGNALS:
    // A state of the holder is on screen.
    void stateShown();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildContent();
    QWidget* buildSections();
    QWidget* sectionTitle(const char* key, QWidget* parent);
    void showState(const QavmirimState& state);
    void openFull();
    void showAll(Pages category);

    QavmirimBloc* bloc_;
    NavigationStack& pane_;
    NavigationStack& windowStack_;
    SearchController* search_;
    Toolbar* toolbar_ = nullptr;
    StyledContainer* container_ = nullptr;
    QStackedWidget* content_ = nullptr;
    QScrollArea* sections_ = nullptr;
    QavmirimBannerDesktop* banner_ = nullptr;
    ReadingSystemBannerDesktop* readingBanner_ = nullptr;
    BookStrip* booksStrip_ = nullptr;
    BookStrip* audiobooksStrip_ = nullptr;
    ShowAllWidget* booksShowAll_ = nullptr;
    ShowAllWidget* audiobooksShowAll_ = nullptr;
    SearchPageQavmirimDesktop* searchPage_ = nullptr;
    QList<QWidget*> titles_;
};

} // namespace zelvo
