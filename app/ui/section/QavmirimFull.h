#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QPushButton;

namespace zelvo {

class QavmirimTexts;

// The full-window page of the texts about the section's author: the left column with the
// search field, the back button and the titles; the selected text on the right. Each opening
// reads the texts again.
class QavmirimFull : public QWidget {
    Q_OBJECT
public:
    static constexpr int leftWidth = 300;

    explicit QavmirimFull(QWidget* parent = nullptr);

    QavmirimTexts* texts() const { return texts_; }
    QLineEdit* searchField() const { return searchField_; }
    QPushButton* backButton() const { return backButton_; }
    QListWidget* titles() const { return titles_; }
    QLabel* shownTitle() const { return shownTitle_; }
    QLabel* shownText() const { return shownText_; }

private:
    QWidget* buildLeft();
    QWidget* buildRead();
    void showTexts();

    QavmirimTexts* texts_;
    QLineEdit* searchField_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QListWidget* titles_ = nullptr;
    QLabel* shownTitle_ = nullptr;
    QLabel* shownText_ = nullptr;
    QScrollArea* textScroll_ = nullptr;
};

} // namespace zelvo
