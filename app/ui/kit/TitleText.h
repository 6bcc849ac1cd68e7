#pragma once

#include "IconButton.h"

#include <QMargins>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace zelvo {

struct Look;

// A page title, size 36 and bold, with a back arrow before it when a back action is given.
class TitleText : public QWidget {
    Q_OBJECT
public:
    static constexpr QMargins defaultSpacing{32, 18, 0, 18};

    TitleText(const QString& text, QMargins spacing = defaultSpacing,
              std::function<void()> back = {}, QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    // The size of the title's text (36 unless set).
    void setPixelSize(int pixels);
    QToolButton* backButton() const { return backButton_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLook(const Look& look);

    QLabel* label_;
    IconButton* backButton_ = nullptr;
    int pixelSize_ = 36;
};

} // namespace zelvo
