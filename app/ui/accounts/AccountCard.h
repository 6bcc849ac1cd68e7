#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class OverlayDialog;
struct Look;

// The rounded card of an account dialog, in the form card colour of the look, with its
// controls in one column.
class AccountCard : public QFrame {
    Q_OBJECT
public:
    enum class Barrier { dimmed, transparent };

    AccountCard(const QString& name, int width, const Look& look, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }
    const QColor& textColor() const { return textColor_; }

    // The large bold title at the top, which also names the dialog for a screen reader.
    QLabel* addTitle(const QString& text);
    // A text button drawn as a link in the colour, running the action.
    QPushButton* addLink(const QString& text, const QString& color, std::function<void()> onPress,
                         Qt::Alignment alignment = Qt::AlignHCenter);

    // Opens the card as a dialog over the window of the context widget, centred.
    OverlayDialog* openOver(QWidget* context, Barrier barrier);
    // Closes this card's dialog (only this one).
    void close();
    // Shows the text in a snack bar over the dialogs, so a barrier never hides it.
    void showSnackbar(const QString& text);

private:
    QVBoxLayout* column_;
    QColor textColor_;
};

} // namespace zelvo
