#pragma once

#include <QWidget>

class QLabel;
class QStackedWidget;

namespace zelvo {

// The application's version and the texts about it, as a page of the phone layout: a progress
// indicator until the platform has told the version, then the text, justified and scrolling.
class AboutPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutPage(QWidget* parent = nullptr);

    bool showsText() const;
    QLabel* text() const { return text_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showVersion(const QString& version);

    QStackedWidget* body_;
    QLabel* text_;
};

} // namespace zelvo
