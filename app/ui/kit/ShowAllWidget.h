#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace zelvo {

// The show-all link at the right end of a row: "all" and a chevron in the accent colour.
class ShowAllWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShowAllWidget(std::function<void()> onTap, QWidget* parent = nullptr);

    QPushButton* link() const { return link_; }

private:
    QPushButton* link_;
};

} // namespace zelvo
