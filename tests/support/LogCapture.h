/*
 * Collects one logging category's messages by installing a process-wide message handler for the
 * object's lifetime. Every message is still passed on to the handler it replaced.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zelvo::testing {

// Keeps the messages logged under one category while it lives.
class LogCapture {
public:
    explicit LogCapture(const char* category) : category_(category) {
        current_ = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    QStringList warnings;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // Compares the category text, not the pointer. Keeps every message type from QtWarningMsg
        // upward in the enum's order, so debug messages are dropped.
        if (current_ && type >= QtWarningMsg && qstrcmp(context.category, current_->category_) == 0)
            current_->warnings << text;
        if (current_ && current_->previous_)
            current_->previous_(type, context, text);
    }

    static inline LogCapture* current_ = nullptr;
    const char* category_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace zelvo::testing
