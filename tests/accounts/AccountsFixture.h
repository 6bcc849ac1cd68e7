#pragma once

#include "ServerFixture.h"
#include "kit/OverlayDialog.h"

#include <QAbstractButton>
#include <QWidget>
#include <memory>

namespace zelvo {
class FormField;
class NetworkBloc;
} // namespace zelvo

namespace zelvo::testing {

// A window for the account dialogs, with the application object's holders they act on.
class AccountsWindow : public QWidget {
    Q_OBJECT
public:
    AccountsWindow();
    NetworkBloc* network;
};

// The local publisher server (fixed codes), a fresh application object and a shown window.
class AccountsFixture {
public:
    AccountsFixture();
    ~AccountsFixture();

    ServerFixture& fixture() { return *fixture_; }
    devserver::DevServer& server() { return fixture_->server(); }
    AccountsWindow& window() { return *window_; }

    // The content of the dialog on top, as the type asked for (null when it is not that).
    template <class Content> Content* top() const {
        const auto open = OverlayDialog::openOver(window_.get());
        return open.isEmpty() ? nullptr : qobject_cast<Content*>(open.last()->content());
    }
    int openDialogs() const { return int(OverlayDialog::openOver(window_.get()).size()); }
    // The texts of the snack bars shown over the window and its dialogs.
    QStringList snackbarTexts() const;
    int requestCount(const QString& path) const;

    static void type(FormField* field, const QString& text);
    static void press(QAbstractButton* button);

private:
    std::unique_ptr<ServerFixture> fixture_;
    std::unique_ptr<AccountsWindow> window_;
};

} // namespace zelvo::testing
