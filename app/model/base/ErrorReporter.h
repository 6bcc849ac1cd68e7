#pragma once

#include <QObject>
#include <QString>

namespace zelvo {

// Where failures of what the user asked for go to be seen: the shell shows each notice briefly
// on screen. The failure itself is logged where it happens; this only carries the short,
// translated text for the user.
class ErrorReporter : public QObject {
    Q_OBJECT
public:
    static ErrorReporter& instance();

    void showNotice(const QString& translatedText);

Q_SIGNALS:
    void noticeRequested(const QString& translatedText);

private:
    friend class AppContext;
    ErrorReporter() = default;
};

// Shows the text as a short notice through the application object's reporter; without an
// application object (a tool, a test without one) nothing is shown.
void showNotice(const QString& translatedText);

} // namespace zelvo
