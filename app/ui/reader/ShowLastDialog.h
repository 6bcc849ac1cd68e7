#pragma once

#include "records/Items.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace zelvo {

class MarkAsRead;
class OverlayDialog;

// The question at the end of a book: mark it as read? Yes asks the server, and on its consent
// shows a notice and stores the record with its read flag; a failed request keeps the question
// open with the error text.
class LastDialogContent : public QFrame {
    Q_OBJECT
public:
    LastDialogContent(Items book, QWidget* parent = nullptr);

    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }
    QLabel* errorLabel() const { return error_; }

Q_SIGNALS:
    // The answer was handled (the dialog closes, or shows the error).
    void answered();

private:
    void showFailure(const QString& message);

    MarkAsRead* marking_;
    QLabel* error_;
    QPushButton* yes_;
    QPushButton* no_;
};

// Opens the question over the window of the context widget.
OverlayDialog* showLastDialog(QWidget* context, const Items& book);

} // namespace zelvo
