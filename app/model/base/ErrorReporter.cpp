/*
 * Logs each notice under its own category, then passes its text by a signal to whatever shows it;
 * the free function does neither without an application object.
 */
#include "ErrorReporter.h"

#include "AppContext.h"

#include <QLoggingCategory>

namespace zelvo {
namespace {
Q_LOGGING_CATEGORY(logNotices, "zelvo.notices")
}

ErrorReporter& ErrorReporter::instance() {
    return AppContext::current().service<ErrorReporter>();
}

void ErrorReporter::showNotice(const QString& translatedText) {
    qCInfo(logNotices).noquote() << "Notice:" << translatedText;
    Q_EMIT noticeRequested(translatedText);
}

void showNotice(const QString& translatedText) {
    if (AppContext::find())
        ErrorReporter::instance().showNotice(translatedText);
}

} // namespace zelvo
