#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zelvo {

class BusyButton;
class CodeField;
class CompactTitleBar;
class FormField;
class NavigationStack;

// What every account page of the phone layout shares: a form on a rounded card in the form card
// colour, scrolling under an optional title bar, with texts that follow the language. A page
// closes itself and the pages of its flow by identity, never by counting, and its reactions to
// a holder's answers run only while it is still on the stack: an answer that arrives after the
// page has gone (a code sent twice, a request the user walked away from) changes nothing.
// Escape closes the page; Enter in a field submits its form.
class AccountFormPage : public QWidget {
    Q_OBJECT
public:
    // The width of the card of a code page: the five cells and a narrow margin.
    static constexpr int codeCardWidth = 350;

    AccountFormPage(const QString& objectName, const char* nameKey, NavigationStack& windowStack,
                    QWidget* parent = nullptr);

    NavigationStack& windowStack() const { return windowStack_; }
    QVBoxLayout* column() const { return column_; }
    // The form's card: the parent of every control of the form.
    QWidget* card() const { return card_; }
    CompactTitleBar* titleBar() const { return titleBar_; }
    bool isOnStack() const;
    bool isOnTop() const;

protected:
    // A title bar with a back arrow above the card; an empty key leaves it without a title.
    void addTitleBar(const char* titleKey);
    // Narrows the card to the width of a code page.
    void useCodeCard();
    QLabel* addHeading(const char* key);
    QLabel* addSubtitle(const char* key);
    FormField* addField(const char* labelKey, const QString& objectName);
    CodeField* addCodeField();
    BusyButton* addButton(const char* key, std::function<void()> onPress);
    QPushButton* addLink(const char* key, std::function<void()> onPress,
                         Qt::Alignment alignment = Qt::AlignHCenter);
    // The widget that has the focus when the page first shows.
    void setFirstFocus(QWidget* widget) { firstFocus_ = widget; }

    // Pushes the next page of the flow, unless one already lies above this page (a second
    // answer to the same request).
    void pushNext(const std::function<QWidget*()>& makePage);
    // Closes this page and the earlier pages of its flow that are still open, in one step.
    void closeWith(const QList<QPointer<QWidget>>& earlierPages = {});
    // A holder's message in a snack bar of this page, while the page is on the stack.
    void showMessage(const QString& text);
    // After a sign-in: the compact main page becomes the only page of the stack.
    void showMainPageAlone();

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLook();

    NavigationStack& windowStack_;
    CompactTitleBar* titleBar_ = nullptr;
    QScrollArea* scroll_;
    QWidget* card_;
    QVBoxLayout* column_;
    QList<QLabel*> headings_;
    QList<QLabel*> subtitles_;
    QPointer<QWidget> firstFocus_;
};

} // namespace zelvo
