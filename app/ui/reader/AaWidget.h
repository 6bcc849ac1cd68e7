#pragma once

#include <QAbstractButton>
#include <QColor>

namespace zelvo {

// One page-colour swatch of the reading settings: "Aa" in the page's text colour on the page
// colour, a green border while it is the chosen colour.
class AaWidget : public QAbstractButton {
    Q_OBJECT
public:
    AaWidget(const QColor& color, bool selected, QWidget* parent = nullptr);

    const QColor& color() const { return color_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QSize sizeHint() const override { return {80, 60}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    bool selected_;
};

} // namespace zelvo
