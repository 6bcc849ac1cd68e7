/*
 * Applies the delegate's fixed quit policy to the application at construction.
 */
#include "AppDelegate.h"

#include <QApplication>

namespace zelvo::host {

AppDelegate::AppDelegate(QApplication& application) {
    application.setQuitOnLastWindowClosed(terminatesAfterLastWindowClosed());
}

} // namespace zelvo::host
