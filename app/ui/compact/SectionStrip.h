#pragma once

#include "records/Items.h"

#include <QStackedWidget>
#include <optional>

namespace zelvo {

class BookListModel;
class TitleStrip;

// A strip of the section page: the cards of its titles in one scrolling row; a progress
// indicator while its list loads, a retry when the list could not be read, and a word when it is
// empty.
class SectionStrip : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr int stripHeight = 270;
    enum class Shows { loading, titles, failed, empty };

    // `nameKey`: the translation key of the strip's name.
    SectionStrip(const char* nameKey, QWidget* parent);

    // The list as the state holder has it (unset until read) and whether a read is under way.
    void showState(const std::optional<QList<Items>>& items, bool loading);
    Shows shows() const { return shows_; }
    BookListModel* titles() const { return titles_; }

Q_SIGNALS:
    void cardTapped(const zelvo::Items& item);
    void retryRequested();

private:
    void show(Shows what);

    BookListModel* titles_;
    QWidget* loading_;
    TitleStrip* cards_;
    QWidget* failed_;
    QWidget* empty_;
    Shows shows_ = Shows::loading;
};

} // namespace zelvo
