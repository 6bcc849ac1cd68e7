#pragma once

#include <QWidget>

namespace zelvo {

class SearchController;

// The page of a section whose screen is not built yet: the top bar and a card with the
// section's title.
class SectionPlaceholderPage : public QWidget {
    Q_OBJECT
public:
    SectionPlaceholderPage(const QString& title, QWidget* parent = nullptr);

private:
    SearchController* search_;
};

} // namespace zelvo
