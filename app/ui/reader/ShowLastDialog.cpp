#include "ShowLastDialog.h"

#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "desktop/Look.h"
#include "library/DbSingleton.h"
#include "network/ApiExceptions.h"
#include "network/ApiService.h"
#include "reader/ReaderLogging.h"
#include "settings/Colors.h"
#include "shell/OverlayDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

LastDialogContent::LastDialogContent(Items book, QWidget* parent)
    : QFrame(parent), book_(std::move(book)), api_(new ApiService(this)), error_(new QLabel(this)),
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

    connect(no_, &QPushButton::clicked, this, [this] {
        OverlayDialog::closeEnclosing(this);
        Q_EMIT answered();
    });
    connect(yes_, &QPushButton::clicked, this, [this] {
        startDetached(saveAsRead(), {logReader(), QStringLiteral("Marking a book as read")});
    });
}

QCoro::Task<> LastDialogContent::saveAsRead() {
    QPointer<LastDialogContent> self(this);
    Items book = book_;
    yes_->setEnabled(false);
    QString failure;
    try {
        const bool marked = co_await api_->saveAsRead(book.id.value_or(0));
        if (marked) {
            showNotice(qtTrId("reader.marked_as_read"));
            book.read = true;
            co_await DbSingleton::instance().insertItem(book);
        }
    } catch (const TransportError& error) {
        qCWarning(logReader) << "The server did not mark book" << book.id.value_or(0)
                             << "as read:" << error.detail();
        failure = ApiExceptions::fromTransportError(error).message;
    } catch (const std::exception& error) {
        qCWarning(logReader) << "Book" << book.id.value_or(0)
                             << "could not be stored as read:" << error.what();
        failure = qtTrId("reader.mark_failed");
    }
    if (!self)
        co_return;
    if (failure.isEmpty()) {
        OverlayDialog::closeEnclosing(self);
    } else {
        self->error_->setText(failure);
        self->error_->show();
        self->yes_->setEnabled(true);
        self->adjustSize();
    }
    Q_EMIT self->answered();
}

OverlayDialog* showLastDialog(QWidget* context, const Items& book) {
    auto* content = new LastDialogContent(book, context);
    return OverlayDialog::open(context, content, &OverlayDialog::centred, QColor(0, 0, 0, 110));
}

} // namespace zelvo
