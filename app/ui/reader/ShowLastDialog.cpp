/*
 * Builds the end-of-book question card and wires its two buttons. No closes the overlay at once.
 * Yes hands the book to a MarkAsRead child and waits for its finished or failed signal. Finished
 * closes the overlay. Failed keeps the card open with the message and lets Yes be pressed again.
 * Every outcome ends by emitting answered.
 */
#include "ShowLastDialog.h"

#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "kit/Look.h"
#include "kit/OverlayDialog.h"
#include "network/ApiExceptions.h"
#include "network/ApiService.h"
#include "reader/MarkAsRead.h"
#include "reader/ReaderLogging.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

// The book is moved into MarkAsRead, which is parented to the card and so lives and dies with it.
LastDialogContent::LastDialogContent(Items book, QWidget* parent)
    : QFrame(parent), marking_(new MarkAsRead(std::move(book), this)), error_(new QLabel(this)),
      yes_(new QPushButton(qtTrId("reader.yes"), this)),
      no_(new QPushButton(qtTrId("reader.no"), this)) {
    setObjectName(QStringLiteral("lastDialog"));
    setFixedWidth(420);
    const Look look = Look::current();
    setStyleSheet(
        QStringLiteral("#lastDialog { background: %1; border-radius: 12px; }"
                       " QLabel { color: %2; }"
                       " QPushButton { min-height: 36px; border-radius: 8px; padding: 0 18px; }"
                       " #lastDialogYes { background: %3; color: white; border: none; }"
                       " #lastDialogNo { background: transparent; color: %2;"
                       " border: 1px solid %4; }"
                       " #lastDialogYes:focus { border: 3px solid %5; }"
                       " #lastDialogNo:focus { border: 2px solid %3; }")
            .arg(cssColor(look.loginCard), cssColor(look.textDark), cssColor(Colors::primaryColor),
                 cssColor(Colors::borderColor), cssColor(Colors::primaryColor.darker(170))));
    auto* title = new QLabel(qtTrId("reader.readed"), this);
    title->setObjectName(QStringLiteral("lastDialogTitle"));
    setAccessibleName(title->text());
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    QFont font = title->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Medium);
    title->setFont(font);
    error_->setObjectName(QStringLiteral("lastDialogError"));
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    error_->hide();
    yes_->setObjectName(QStringLiteral("lastDialogYes"));
    no_->setObjectName(QStringLiteral("lastDialogNo"));
    yes_->setDefault(true);
    yes_->setAccessibleName(yes_->text());
    no_->setAccessibleName(no_->text());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(no_);
    buttons->addWidget(yes_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    column->addWidget(title);
    column->addWidget(error_);
    column->addLayout(buttons);

    // The overlay is closed before answered is emitted, so listeners see the question already
    // gone.
    connect(no_, &QPushButton::clicked, this, [this] {
        OverlayDialog::closeEnclosing(this);
        Q_EMIT answered();
    });
    connect(yes_, &QPushButton::clicked, this, [this] {
        // Disabling Yes stops a second press from starting another request while one is running;
        // showFailure enables it again.
        yes_->setEnabled(false);
        marking_->start();
    });
    connect(marking_, &MarkAsRead::finished, this, [this] {
        OverlayDialog::closeEnclosing(this);
        Q_EMIT answered();
    });
    // The card stays open on failure; only finished and No close it.
    connect(marking_, &MarkAsRead::failed, this, &LastDialogContent::showFailure);
}

// Shown wrapped under the title; adjustSize regrows the card's height to fit the longer text.
void LastDialogContent::showFailure(const QString& message) {
    error_->setText(message);
    error_->show();
    yes_->setEnabled(true);
    adjustSize();
    // Emitted even though the card stays open, matching the header's rule that an error also
    // counts as handled.
    Q_EMIT answered();
}

OverlayDialog* showLastDialog(QWidget* context, const Items& book) {
    // The card is parented to the context and shown centred over a dimmed backdrop with alpha 110.
    auto* content = new LastDialogContent(book, context);
    return OverlayDialog::open(context, content, &OverlayDialog::centred, QColor(0, 0, 0, 110));
}

} // namespace zelvo
