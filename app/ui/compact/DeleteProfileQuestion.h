#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace zelvo {

class OverlayDialog;

// The question before an account's deletion is asked for: its title and, at the lower right,
// "no" (closes) and "yes" (runs `confirmed`, then closes). The focus starts on "no" and stays
// inside; Escape closes it.
class DeleteProfileQuestion : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 300;

    // Opens the question over the host widget (a page) with a dimmed barrier.
    static OverlayDialog* openOn(QWidget* host, std::function<void()> confirmed);

    QPushButton* noButton() const { return no_; }
    QPushButton* yesButton() const { return yes_; }
    // Always the card's width, as tall as the wrapped title needs there.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit DeleteProfileQuestion(std::function<void()> confirmed);

    QPushButton* no_;
    QPushButton* yes_;
};

} // namespace zelvo
