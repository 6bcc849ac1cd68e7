#pragma once

#include <QWidget>

namespace zelvo {

class CodeFieldModel;

// The five-cell code field of the confirmation dialogs: one digit per cell, each cell outlined
// in green with the digits drawn large. Digits are typed or pasted, backspace removes the last;
// Enter asks to submit. Screen readers hear its name and the digits typed so far.
class CodeField : public QWidget {
    Q_OBJECT
public:
    explicit CodeField(const QString& accessibleName, const QColor& textColor,
                       QWidget* parent = nullptr);

    CodeFieldModel* model() const { return model_; }
    QString text() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void textChanged(const QString& text);
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CodeFieldModel* model_;
    QColor textColor_;
};

} // namespace zelvo
