/*
 * Builds the owned-titles tab on top of MyNestedAppBar. The body is a TitleList of the tab's model
 * inside a ListArea, and a header widget is set as the list's header. The header stacks either the
 * recent strip or the start-reading picture over a row holding the sort button and the
 * only-downloaded switch; both act on the DownloadedListProvider. Whenever the titles model shows
 * a list or resets, showRecent refills the private recent_ model and picks which of the two the
 * header shows.
 */
#include "OwnedTitlesPage.h"

#include "BookItem.h"
#include "CompactPainting.h"
#include "ListArea.h"
#include "SearchPage.h"
#include "SortBottomSheet.h"
#include "TitleList.h"
#include "TitleStrip.h"
#include "catalogue/BookListModel.h"
#include "catalogue/DownloadedListProvider.h"
#include "kit/AssetIcons.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zelvo {

OwnedTitlesPage::OwnedTitlesPage(DownloadedListProvider* listState, BookListModel* titles,
                                 Texts texts, NavigationStack& windowStack, QWidget* parent)
    : MyNestedAppBar(parent), windowStack_(windowStack), listState_(listState), titles_(titles),
      recent_(new BookListModel(this)) {
    setTitleKey(texts.title);
    // Created without a parent; the ListArea below takes it in, and the bar collapses as this list
    // scrolls.
    list_ = new TitleList(titles, nullptr);
    list_->setHidePrices(true);
    list_->setAccessibleName(qtTrId(texts.title));
    header_ = makeHeader(texts);
    list_->setHeader(header_);
    connect(list_, &TitleList::rowTapped, this, &OwnedTitlesPage::titleTapped);
    auto* area = new ListArea(titles, list_, nullptr, this);
    area->keepListWhenFilteredOut();
    setBody(area);
    collapseWhileScrolling(list_);
    // A new answer can arrive through either signal, and each must refresh the recent strip and
    // the header's visibility; the direct call covers the state at construction.
    connect(titles, &BookListModel::listShown, this, &OwnedTitlesPage::showRecent);
    connect(titles, &QAbstractItemModel::modelReset, this, &OwnedTitlesPage::showRecent);
    showRecent();
}

QWidget* OwnedTitlesPage::makeHeader(const Texts& texts) {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("ownedHeader"));
    header->setFixedHeight(headerHeight);
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(4);
    // The stack holds the strip at index 0 and the picture at index 1. showRecent switches between
    // them by widget and finds the stack again as the strip's parent.
    auto* recentArea = new QStackedWidget(header);
    recentStrip_ = new TitleStrip(recent_, new BookItemLastReaded(CardStyle::current(), nullptr),
                                  BookItemLastReaded::cardSize.height() + 12, recentArea);
    recentStrip_->setAccessibleName(qtTrId(texts.title));
    connect(recentStrip_, &TitleStrip::cardTapped, this, &OwnedTitlesPage::titleTapped);
    auto* picture = new QSvgWidget(
        AssetIcons::resourcePath(QStringLiteral("assets/images/start_reading.svg")), recentArea);
    picture->setObjectName(QStringLiteral("startReading"));
    picture->setFixedSize(240, 160);
    startReading_ = new QWidget(recentArea);
    auto* pictureLayout = new QHBoxLayout(startReading_);
    pictureLayout->addWidget(picture, 0, Qt::AlignCenter);
    recentArea->addWidget(recentStrip_);
    recentArea->addWidget(startReading_);
    layout->addWidget(recentArea, 1);

    auto* controls = new QHBoxLayout();
    sortButton_ = new QPushButton(header);
    sortButton_->setObjectName(QStringLiteral("sortButton"));
    sortButton_->setFlat(true);
    sortButton_->setCursor(Qt::PointingHandCursor);
    sortButton_->setFont(CompactPainting::font(14, 500));
    // The sheet gets this tab's provider, the same one the switch writes to.
    connect(sortButton_, &QPushButton::clicked, this,
            [this] { sortBottomSheet(this, listState_, nullptr); });
    auto* onlyText = new QLabel(header);
    onlyText->setFont(CompactPainting::font(14, 400));
    onlyDownloaded_ = new ToggleSwitch(header);
    onlyDownloaded_->setObjectName(QStringLiteral("onlyDownloaded"));
    // The switch starts from the provider's current value, and each toggle writes straight back to
    // it.
    onlyDownloaded_->setChecked(listState_->onlyDownloaded());
    connect(onlyDownloaded_, &ToggleSwitch::toggled, this,
            [this](bool on) { listState_->toogleOnlyDownloaded(on); });
    controls->addWidget(sortButton_);
    controls->addStretch(1);
    controls->addWidget(onlyText);
    controls->addWidget(onlyDownloaded_);
    layout->addLayout(controls);
    followLanguage(header, [this, onlyText, texts] {
        sortButton_->setText(qtTrId(texts.sort));
        sortButton_->setAccessibleName(qtTrId(texts.sort));
        onlyText->setText(qtTrId(texts.onlyDownloaded));
        onlyDownloaded_->setAccessibleName(qtTrId(texts.onlyDownloaded));
    });
    followLook(header, [this, onlyText] {
        const Look look = Look::current();
        // On a dark look the sort icon and both texts use white instead of textDark.
        const QColor ink = look.dark ? QColor(Qt::white) : look.textDark;
        sortButton_->setIcon(
            AssetIcons::tintedIcon(QStringLiteral("assets/images/sort.svg"), QSize(20, 20), ink));
        sortButton_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none;"
                                                  " padding: 6px; text-align: left; }")
                                       .arg(cssColor(ink)));
        onlyText->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(ink)));
    });
    return header;
}

// The titles opened last, latest first, from the tab's whole answer.
void OwnedTitlesPage::showRecent() {
    // The whole header stays hidden until the model has an answer, and also for an empty answer,
    // so an empty tab shows no strip or controls.
    header_->setVisible(titles_->hasAnswer() && !titles_->answerIsEmpty());
    const std::shared_ptr<const QList<Items>> answer = titles_->shownList();
    std::vector<qsizetype> opened;
    for (qsizetype row = 0; row < answer->size(); ++row) {
        if (answer->at(row).lastReading == 1)
            opened.push_back(row);
    }
    // Only rows whose lastReading equals 1 count. stable_sort puts them latest first, treats a
    // missing time as 0 and keeps list order on ties. For rows 0, 2 and 5 with times 30, none and
    // 50, the order becomes 5, 0, 2.
    std::stable_sort(opened.begin(), opened.end(), [&answer](qsizetype a, qsizetype b) {
        return answer->at(a).time.value_or(0) > answer->at(b).time.value_or(0);
    });
    recent_->show(answer, opened);
    auto* area = static_cast<QStackedWidget*>(recentStrip_->parentWidget());
    area->setCurrentWidget(opened.empty() ? startReading_ : recentStrip_);
}

} // namespace zelvo
