#pragma once

#include "section/QavmirimModel.h"

#include <QWidget>

class QLabel;

namespace zelvo {

class CompactTitleBar;

// One text about the section's author on a page of its own: its title in the title bar and its
// body, scrolling, both in the interface script.
class QavmirimAboutDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit QavmirimAboutDetailPage(QavmirimModel text, QWidget* parent = nullptr);

    QString shownTitle() const;
    QLabel* body() const { return body_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTexts();

    QavmirimModel text_;
    CompactTitleBar* titleBar_;
    QLabel* body_;
};

} // namespace zelvo
