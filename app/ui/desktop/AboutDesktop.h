#pragma once

#include <QFrame>

class QStackedLayout;
class QLabel;

namespace zelvo {

// The about card: the title, then the version and the about texts once the version arrived.
class AboutDesktop : public QFrame {
    Q_OBJECT
public:
    static constexpr int cardWidth = 600;
    explicit AboutDesktop(QWidget* context);

    bool showsText() const;
    // The text shown below the title once the version is known.
    static QString aboutText(const QString& version);

private:
    void showVersion(const QString& version);

    QStackedLayout* body_;
    QLabel* text_;
};

// Opens the about dialog over the window of the context widget; a click outside closes it.
void showAbout(QWidget* context);

} // namespace zelvo
