#pragma once

#include "settings/Pages.h"

#include <QWidget>

namespace zelvo {

class QavmirimBanner;
class QavmirimBloc;
class ReadingSystemBanner;
class SectionStrip;
struct Items;

// The section page of the phone layout, the first entry of the bottom bar: the banner that opens
// the texts about the author, a strip of his books, the reading plan card and a strip of his
// audiobooks, one under the other. Each strip shows a progress indicator while its list loads,
// a retry when it could not be read, and says so when it is empty. The page has its own state
// holder, made anew with the page.
class QavmirimPage : public QWidget {
    Q_OBJECT
public:
    QavmirimPage(QavmirimBloc* bloc, QWidget* parent = nullptr);
    // A new page with a new state holder, loading at once.
    static QavmirimPage* page(QWidget* parent = nullptr);

    QavmirimBloc* bloc() const { return bloc_; }
    QavmirimBanner* banner() const { return banner_; }
    SectionStrip* books() const { return books_; }
    SectionStrip* audiobooks() const { return audiobooks_; }
    ReadingSystemBanner* planCard() const { return planCard_; }

    void openAbout();

Q_SIGNALS:
    // The show-all link of a strip: the page of every title of the category.
    void showAllRequested(zelvo::Pages category);

private:
    QWidget* header(const char* titleKey, Pages category);
    SectionStrip* strip(const char* nameKey);
    void showState();
    void openDetails(const Items& item);
    void applyLook();

    QavmirimBloc* bloc_;
    QavmirimBanner* banner_;
    SectionStrip* books_;
    ReadingSystemBanner* planCard_;
    SectionStrip* audiobooks_;
};

} // namespace zelvo
