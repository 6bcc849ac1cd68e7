#include "LeftPagePlayer.h"

#include "DownloadAllButton.h"
#include "ListItemPlayer.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "settings/Colors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

LeftPagePlayer::LeftPagePlayer(qint64 audiobookId, Actions actions, QWidget* parent)
    : QWidget(parent), audiobookId_(audiobookId), actions_(std::move(actions)),
      search_(new QLineEdit(this)), back_(new QPushButton(qtTrId("qavmirim.back"), this)),
      scroll_(new QScrollArea(this)), rowsHolder_(new QWidget(scroll_)),
      rowsColumn_(new QVBoxLayout(rowsHolder_)) {
    setObjectName(QStringLiteral("leftPagePlayer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    const Look look = Look::current();

    search_->setPlaceholderText(qtTrId("search.title"));
    search_->setAccessibleName(qtTrId("search.title"));
    search_->setFixedHeight(40);
    search_->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid "
                       "%3; border-radius: 6px; padding-left: 4px; }")
            .arg(cssColor(look.card), look.textDark.name(), Colors::borderColor.name()));
    search_->addAction(AssetIcons::tintedIcon(QStringLiteral("assets/images/search.svg"),
                                              QSize(20, 20), Colors::greyColor),
                       QLineEdit::LeadingPosition);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (actions_.searchChanged)
            actions_.searchChanged(text);
    });
    column->addWidget(search_);

    back_->setIcon(AssetIcons::tintedIcon(QStringLiteral("assets/images/arrow-left.svg"),
                                          QSize(20, 20), Qt::white));
    back_->setAccessibleName(qtTrId("qavmirim.back"));
    back_->setCursor(Qt::PointingHandCursor);
    back_->setFixedHeight(40);
    back_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                        "border-radius: 6px; font-size: 15px; }"
                                        "QPushButton:focus { border: 2px solid %2; }")
                             .arg(Colors::primaryColor.name(), look.textDark.name()));
    connect(back_, &QPushButton::clicked, this, [this] {
        if (actions_.back)
            actions_.back();
    });
    column->addWidget(back_);

    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAccessibleName(qtTrId("player.chapters"));
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    rowsHolder_->setAutoFillBackground(false);
    rowsColumn_->setContentsMargins(0, 0, 0, 0);
    rowsColumn_->setSpacing(2);
    rowsColumn_->addStretch(1);
    scroll_->setWidget(rowsHolder_);
    column->addWidget(scroll_, 1);
}

void LeftPagePlayer::clearRows() {
    for (ListItemPlayer* row : rows_)
        row->deleteLater();
    rows_.clear();
    if (downloadAll_)
        downloadAll_->deleteLater();
    downloadAll_ = nullptr;
    while (rowsColumn_->count() > 1)
        delete rowsColumn_->takeAt(0);
}

void LeftPagePlayer::showChapters(const QList<AudioItem>& chapters,
                                  std::optional<qint64> currentId) {
    clearRows();
    int at = 0;
    if (!chapters.isEmpty()) {
        downloadAll_ = new DownloadAllButton(
            [this] {
                if (actions_.downloadAllTapped)
                    actions_.downloadAllTapped();
            },
            audiobookId_, chapters, rowsHolder_);
        rowsColumn_->insertWidget(at++, downloadAll_);
    }
    for (qsizetype position = 0; position < chapters.size(); ++position) {
        const AudioItem& chapter = chapters.at(position);
        const bool current = currentId && chapter.id == currentId;
        auto* row = new ListItemPlayer(
            chapter, current,
            [this, position] {
                if (actions_.chapterTapped)
                    actions_.chapterTapped(position);
            },
            rowsHolder_);
        rowsColumn_->insertWidget(at++, row);
        rows_.append(row);
    }
}

void LeftPagePlayer::markCurrent(std::optional<qint64> currentId) {
    for (ListItemPlayer* row : rows_)
        row->setCurrent(currentId && row->chapter().id == currentId);
}

} // namespace zelvo
