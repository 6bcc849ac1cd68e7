/*
 * Builds the full list page of one category on the nested app bar and ties one selection provider
 * to both the list and a purchase bar. The provider comes first, because the category's list model
 * and the TitleList both take it. The purchase bar is then built, moved into the content column
 * under the list area, and brought up to date by showSelection whenever the selection or the
 * language changes. Buying pushes the sign-in page when no token is stored, and otherwise starts
 * the purchase request for the selected ids without waiting on it.
 */
#include "AllBooksPage.h"

#include "CompactPainting.h"
#include "ListArea.h"
#include "LoginPageCompact.h"
#include "SearchPage.h"
#include "SortBottomSheet.h"
#include "TitleList.h"
#include "base/StartDetached.h"
#include "catalogue/BookListModel.h"
#include "catalogue/SearchProviders.h"
#include "kit/FeatureScreens.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "lists/CatalogueLists.h"
#include "network/PaymentsHelper.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/Preferences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {
// Log category under which the start of a purchase request is reported.
Q_LOGGING_CATEGORY(logPurchase, "zelvo.compact")
constexpr int purchaseBarHeight = 100;
} // namespace

AllBooksPage::AllBooksPage(Pages category, NavigationStack& windowStack, QWidget* parent)
    : MyNestedAppBar(parent), category_(category), windowStack_(windowStack),
      selection_(new AllBooksPageProvider(this)) {
    setObjectName(QStringLiteral("allBooksPage"));
    setBackTo(&windowStack);
    setTitleText(CatalogueLists::categoryTitle(category));
    // setTitleText takes finished text, so the title is looked up again from category_ on each
    // language change.
    followLanguage(this, [this] { setTitleText(CatalogueLists::categoryTitle(category_)); });
    addIconAction("compact.selection", QStringLiteral("assets/images/check-square.svg"),
                  [this] { selection_->toogleOpened(); });
    addIconAction("compact.sort_list", QStringLiteral("assets/images/sort.svg"),
                  [this] { sortBottomSheet(this, nullptr, &AppSettingsNotifier::instance()); });
    addIconAction("search.title", QStringLiteral("assets/images/search.svg"),
                  [this] { windowStack_.push(SearchPage::page(category_, windowStack_)); });

    // The model is built with the selection provider, so the provider must already exist here.
    titles_ = CatalogueLists::compactCategory(category, selection_);
    list_ = new TitleList(titles_, this);
    list_->setSelection(selection_);
    list_->setAccessibleName(title());
    connect(list_, &TitleList::rowTapped, this, [this](const Items& item) {
        FeatureScreens::current().showDetails(this, windowStack_, item);
    });
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new ListArea(titles_, list_, nullptr, content), 1);
    // makePurchaseBar creates the bar as a child of the page and also stores it in purchaseBar_,
    // so the return value is not needed here.
    makePurchaseBar();
    // Moving the bar into the content widget places it under the list in the same column, where
    // the layout sizes it.
    purchaseBar_->setParent(content);
    layout->addWidget(purchaseBar_);
    setBody(content);
    connect(selection_, &AllBooksPageProvider::selectionChanged, this,
            &AllBooksPage::showSelection);
    // Brings the bar's visibility and total in line with the provider's starting state, before any
    // selection signal has arrived.
    showSelection();
}

AllBooksPage* AllBooksPage::page(Pages category, NavigationStack& windowStack) {
    return new AllBooksPage(category, windowStack, nullptr);
}

QWidget* AllBooksPage::makePurchaseBar() {
    auto* bar = new QWidget(this);
    purchaseBar_ = bar;
    bar->setObjectName(QStringLiteral("purchaseBar"));
    bar->setFixedHeight(purchaseBarHeight);
    // Without auto fill the Window colour set by the look follower below would not be painted.
    bar->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 8, 16, 8);
    auto* texts = new QVBoxLayout();
    priceLabel_ = new QLabel(bar);
    priceLabel_->setFont(CompactPainting::font(14, 400));
    priceLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(Colors::greyColor)));
    total_ = new QLabel(bar);
    total_->setObjectName(QStringLiteral("purchaseTotal"));
    // Plain text shows the number and the translated word literally.
    total_->setTextFormat(Qt::PlainText);
    total_->setFont(CompactPainting::font(22, 700));
    total_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(Colors::primaryColor)));
    texts->addStretch(1);
    texts->addWidget(priceLabel_);
    texts->addWidget(total_);
    texts->addStretch(1);
    layout->addLayout(texts, 1);
    buyButton_ = new QPushButton(bar);
    buyButton_->setObjectName(QStringLiteral("buyButton"));
    buyButton_->setCursor(Qt::PointingHandCursor);
    buyButton_->setMinimumSize(120, 48);
    buyButton_->setFont(CompactPainting::font(16, 600));
    buyButton_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 10px; padding: 0 20px; }"
                       "QPushButton:focus { border: 2px solid %2; }")
            .arg(cssColor(Colors::primaryColor), cssColor(Colors::focusRingOnAccent)));
    layout->addWidget(buyButton_);
    connect(buyButton_, &QPushButton::clicked, this, &AllBooksPage::buy);
    // After both labels change language, showSelection rebuilds the total and its accessible name
    // with the new translated words.
    followLanguage(bar, [this] {
        priceLabel_->setText(qtTrId("btsheet.price"));
        buyButton_->setText(qtTrId("btsheet.buy"));
        showSelection();
    });
    followLook(bar, [bar] {
        QPalette shown = bar->palette();
        shown.setColor(QPalette::Window, Look::current().card);
        bar->setPalette(shown);
    });
    return bar;
}

QString AllBooksPage::shownTotal() const {
    return total_->text();
}

void AllBooksPage::showSelection() {
    // total_ starts null and is only set inside makePurchaseBar, so earlier calls do nothing.
    if (!total_)
        return;
    // The bar shows only while selection mode is on, so a ticked total is never shown outside it.
    purchaseBar_->setVisible(selection_->selectionMode());
    // For a total price of 450 the label reads "450", a space, then the translated "btsheet.sum"
    // word.
    total_->setText(QString::number(selection_->totalPrice()) + QLatin1Char(' ') +
                    qtTrId("btsheet.sum"));
    // The accessible name joins the caption and the amount so both are read together.
    total_->setAccessibleName(priceLabel_->text() + QLatin1Char(' ') + total_->text());
}

void AllBooksPage::buy() {
    // An empty token means signed out: the sign-in page is pushed and nothing is bought.
    if (Preferences::instance().getToken().isEmpty()) {
        windowStack_.push(LoginPageCompact::page(windowStack_));
        return;
    }
    // The request for the selected ids is handed to startDetached with the purchase log category
    // and a description, and this method returns without waiting.
    startDetached(PaymentsHelper::instance().openPurchaseOf(selection_->selectedIds()),
                  {logPurchase(), QStringLiteral("Opening the purchase page")});
}

} // namespace zelvo
