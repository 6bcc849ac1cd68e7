#pragma once

#include <QLabel>

namespace zelvo {

// A short message shown at the bottom of a page for a few seconds.
class SnackBar : public QLabel {
    Q_OBJECT
public:
    static constexpr int displayMilliseconds = 4000;
    SnackBar(const QString& text, QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeAtBottom();
};

namespace ContextExtension {
// Shows the text in a snack bar of the page that encloses the widget.
void showSnackbar(QWidget* context, const QString& text);
} // namespace ContextExtension

} // namespace zelvo
