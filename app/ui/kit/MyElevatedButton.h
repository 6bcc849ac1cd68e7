#pragma once

#include <QPushButton>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace zelvo {

// The full-width accent button, 50 high. While busy it shows a white spinner in place of its
// text and still takes presses.
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int buttonHeight = 50;
    explicit BusyButton(const QString& text, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    void setLoading(bool loading);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool loading_ = false;
    QVariantAnimation* spin_;
};

// The button with the text and press action; `style` replaces the accent look when given.
BusyButton* myElevatedButton(const QString& text, std::function<void()> onPressed,
                             bool isLoading = false,
                             const std::optional<QString>& style = std::nullopt,
                             QWidget* parent = nullptr);

} // namespace zelvo
