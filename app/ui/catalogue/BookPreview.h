#pragma once

#include "records/Items.h"

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <optional>

class QBoxLayout;
class QLabel;
class QTextBrowser;
class QProgressBar;
class QPushButton;
class QWidget;

namespace zelvo {

class BookPreviewState;
class BusyButton;
class IconButton;
class NavigationStack;
class ProviderSort;

// The book details dialog, a view of the title's state (`BookPreviewState`): cover, price, the
// one action that fits the title's state (buy, download, downloading, read, listen) with remove
// beside it while downloaded, the download progress, and the description and contents tabs.
class BookPreview : public QFrame {
    Q_OBJECT
public:
    static constexpr int cardWidth = 800;
    // Narrower than this, the cover goes above the actions.
    static constexpr int stackedBelow = 600;
    // The card's width in a window area: the card's own, or the area's in a narrower window.
    static int widthIn(const QRect& area);

    // The reader and the player open on `windowStack`, the application window's navigation stack.
    BookPreview(Items item, ProviderSort* providerSort, NavigationStack& windowStack,
                QWidget* context);

    // The main button's label key for the state (no stored record counts as not purchased).
    static const char* mainLabelKey(const std::optional<Items>& stored, const Items& item,
                                    bool downloading, bool downloaded);

    QPushButton* mainButton() const;
    QPushButton* removeButton() const { return removeButton_; }
    QLabel* progressLine() const { return progressLine_; }
    QLabel* priceLine() const { return priceLine_; }
    QLabel* badge() const { return badge_; }

Q_SIGNALS:
    // The action row was brought up to date with the library.
    void actionsShown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTitleBar();
    void applyLook();
    QWidget* buildCover();
    QWidget* buildActions();
    QWidget* buildTabs();
    void showProgress();
    void showLongTexts();
    void showActions();
    QCoro::Task<> press();
    QCoro::Task<> openForUse();
    QCoro::Task<> remove();
    void showCover();

    BookPreviewState* state_;
    QBoxLayout* coverAndActions_ = nullptr;
    QPointer<ProviderSort> providerSort_;
    QPointer<NavigationStack> windowStack_;
    QPointer<QWidget> context_;
    QTextBrowser* descriptionView_ = nullptr;
    QTextBrowser* contentsView_ = nullptr;
    IconButton* closeButton_ = nullptr;
    QLabel* cover_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* progressLine_ = nullptr;
    IconButton* cancelButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* priceLine_ = nullptr;
    BusyButton* mainButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
};

// Opens the dialog of the title over the window of the context; `providerSort` is notified
// after a read or listen.
BookPreview* showBookBottomSheet(QWidget* context, NavigationStack& windowStack, const Items& item,
                                 ProviderSort* providerSort = nullptr);

} // namespace zelvo
