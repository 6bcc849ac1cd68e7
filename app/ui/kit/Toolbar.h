#pragma once

#include "IconButton.h"

#include <QFrame>
#include <QPointer>
#include <functional>

class QAction;
class QLineEdit;
class QPushButton;

namespace zelvo {

class Preferences;
class SearchController;

// The top bar of the desktop pages: the search field, the theme control, the language chip and
// the account button. It lives as long as its page; its texts follow the interface language and
// the account button follows the sign-in.
class Toolbar : public QFrame {
    Q_OBJECT
public:
    using SearchAction = std::function<void(const QString& text)>;
    static constexpr int barHeight = 60;

    Toolbar(SearchAction onSearch, Preferences& preferences, SearchController* controller,
            QWidget* parent = nullptr);

    QLineEdit* searchField() const { return searchField_; }
    // The clear control at the end of the search field.
    QAction* clearAction() const { return clearAction_; }
    IconButton* themeButton() const { return themeButton_; }
    IconButton* languageChip() const { return languageChip_; }
    QPushButton* accountButton() const { return accountButton_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeSearchField();
    QWidget* makeThemeButton();
    QWidget* makeLanguageChip();
    static QString signedInText(const Preferences& preferences);
    QWidget* makeAccountButton(Preferences& preferences);
    bool isSignedIn() const;
    void showAccount();
    void showWithinAccountWidth(const QString& text);
    void applyLook();
    void showTexts();
    void onTextEdited(const QString& text);
    void clearSearch();

    SearchAction onSearch_;
    Preferences& preferences_;
    QPointer<SearchController> controller_;
    QLineEdit* searchField_ = nullptr;
    QAction* clearAction_ = nullptr;
    IconButton* themeButton_ = nullptr;
    IconButton* languageChip_ = nullptr;
    QPushButton* accountButton_ = nullptr;
};

} // namespace zelvo
