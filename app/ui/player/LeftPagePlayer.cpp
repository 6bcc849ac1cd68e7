/*
 * Builds the player page's left column: a search field and back button on top, the chapter list
 * stretched over the rest, and a download-all button slotted in between once chapters arrive. User
 * input is forwarded to the Actions callbacks, each of which may be empty and is checked before it
 * is called. showChapters replaces the download-all button and refills the ChapterListModel;
 * markCurrent only moves the current mark in that model. Tab runs search, back, download-all when
 * present, then the list.
 */
#include "LeftPagePlayer.h"

#include "ChapterListView.h"
#include "DownloadAllButton.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "player/ChapterListModel.h"
#include "settings/Colors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

// The model and view exist from construction, so showChapters and markCurrent can be called at any
// time. The view is added last, with stretch 1, so it sits below the two controls and takes the
// leftover height.
LeftPagePlayer::LeftPagePlayer(qint64 audiobookId, bool russian, Actions actions, QWidget* parent)
    : QWidget(parent), audiobookId_(audiobookId), actions_(std::move(actions)),
      chapters_(new ChapterListModel(russian, this)),
      chapterList_(new ChapterListView(chapters_, this)) {
    setObjectName(QStringLiteral("leftPagePlayer"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 16, 16, 16);
    column_->setSpacing(12);
    buildSearch(column_);
    buildBack(column_);
    // The order is set explicitly because Qt's default follows construction order, and the list
    // view was built before the search field and back button.
    setTabOrder(search_, back_);
    setTabOrder(back_, chapterList_);
    // The view's row is passed on unchanged as the position in the list shown.
    connect(chapterList_, &ChapterListView::chapterTapped, this, [this](int row) {
        if (actions_.chapterTapped)
            actions_.chapterTapped(row);
    });
    column_->addWidget(chapterList_, 1);
}

void LeftPagePlayer::buildSearch(QVBoxLayout* column) {
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(qtTrId("search.title"));
    search_->setAccessibleName(qtTrId("search.title"));
    search_->setFixedHeight(40);
    // The callback captures the field rather than this and reads Look::current() inside, so each
    // run uses the look of that moment.
    followLook(search_, [search = search_] {
        const Look look = Look::current();
        search->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid "
                           "%3; border-radius: 6px; padding-left: 4px; }")
                .arg(cssColor(look.card), look.textDark.name(), Colors::borderColor.name()));
    });
    search_->addAction(AssetIcons::tintedIcon(QStringLiteral("assets/images/search.svg"),
                                              QSize(20, 20), Colors::greyColor),
                       QLineEdit::LeadingPosition);
    // Every text change is forwarded as it happens, with no delay or batching here.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (actions_.searchChanged)
            actions_.searchChanged(text);
    });
    column->addWidget(search_);
}

void LeftPagePlayer::buildBack(QVBoxLayout* column) {
    back_ = new QPushButton(qtTrId("qavmirim.back"), this);
    back_->setIcon(AssetIcons::tintedIcon(QStringLiteral("assets/images/arrow-left.svg"),
                                          QSize(20, 20), Qt::white));
    // The accessible name is the same translated text as the visible label.
    back_->setAccessibleName(qtTrId("qavmirim.back"));
    back_->setCursor(Qt::PointingHandCursor);
    back_->setFixedHeight(40);
    followLook(back_, [back = back_] {
        back->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                           "border-radius: 6px; font-size: 15px; }"
                           "QPushButton:focus { border: 2px solid %2; }")
                .arg(Colors::primaryColor.name(), Look::current().textDark.name()));
    });
    connect(back_, &QPushButton::clicked, this, [this] {
        if (actions_.back)
            actions_.back();
    });
    column->addWidget(back_);
}

void LeftPagePlayer::showChapters(const QList<AudioItem>& chapters,
                                  std::optional<qint64> currentId) {
    // Any previous button is hidden at once and deleted later, so this also works when called from
    // within that button's own handler.
    if (downloadAll_) {
        downloadAll_->hide();
        downloadAll_->deleteLater();
    }
    downloadAll_ = nullptr;
    // An empty list leaves no download-all button, and downloadAll() then returns nullptr.
    if (!chapters.isEmpty()) {
        downloadAll_ = new DownloadAllButton(
            [this] {
                if (actions_.downloadAllTapped)
                    actions_.downloadAllTapped();
            },
            audiobookId_, chapters, this);
        // Between the back button and the list, so that Tab reaches it before the rows.
        column_->insertWidget(column_->indexOf(chapterList_), downloadAll_);
        // The tab chain is spliced again each time, because every call creates a new button.
        setTabOrder(back_, downloadAll_);
        setTabOrder(downloadAll_, chapterList_);
    }
    chapters_->setChapters(chapters, currentId);
}

// Only the model is told; the download-all button and the rows' widgets are left as they are.
void LeftPagePlayer::markCurrent(std::optional<qint64> currentId) {
    chapters_->setCurrent(currentId);
}

} // namespace zelvo
