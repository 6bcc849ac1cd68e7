/*
 * Sets up account-dialog tests: a server fixture and a 1200 by 800 window that is shown before the
 * test starts, plus helpers that read snack bar texts and request counts and drive fields and
 * buttons through QTest.
 */
#include "AccountsFixture.h"

#include "DrainLibrary.h"
#include "kit/FormField.h"
#include "kit/SnackBar.h"
#include "network/NetworkBloc.h"

#include <QLineEdit>
#include <QTest>

namespace zelvo::testing {

AccountsWindow::AccountsWindow() : network(&NetworkBloc::instance()) {
    resize(1200, 800);
}

AccountsFixture::AccountsFixture()
    : fixture_(std::make_unique<ServerFixture>()), window_(std::make_unique<AccountsWindow>()) {
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        qWarning("the test window was not shown");
}

// The window is destroyed first, then drainLibrary runs while the server fixture still exists; the
// server fixture goes last.
AccountsFixture::~AccountsFixture() {
    window_.reset();
    drainLibrary();
    fixture_.reset();
}

QStringList AccountsFixture::snackbarTexts() const {
    QStringList texts;
    for (const SnackBar* bar : window_->findChildren<SnackBar*>())
        texts << bar->text();
    return texts;
}

int AccountsFixture::requestCount(const QString& path) const {
    return int(fixture_->requestsTo(path).size());
}

void AccountsFixture::type(FormField* field, const QString& text) {
    // Clearing first makes the typed text replace the field's content rather than add to it.
    field->edit()->clear();
    QTest::keyClicks(field->edit(), text);
}

void AccountsFixture::press(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace zelvo::testing
