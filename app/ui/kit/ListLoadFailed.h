#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace zelvo {

class MyOutlinedButton;

// What a list shows when it could not be read before any answer: a short text and a button that
// reads it again.
class ListLoadFailed : public QWidget {
    Q_OBJECT
public:
    ListLoadFailed(std::function<void()> retry, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* text_;
    MyOutlinedButton* retryButton_;
};

} // namespace zelvo
