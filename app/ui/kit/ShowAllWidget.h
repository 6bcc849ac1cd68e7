#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace zelvo {

// The show-all link at the right end of a row: "all" and a chevron in the accent colour. Its
// accessible name adds the name of the list it opens (a translation key).
class ShowAllWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShowAllWidget(std::function<void()> onTap, const char* listNameKey,
                           QWidget* parent = nullptr);

    QPushButton* link() const { return link_; }

private:
    QPushButton* link_;
};

} // namespace zelvo
