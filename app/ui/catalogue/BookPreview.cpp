/*
 * Builds and drives the book details dialog over a BookPreviewState. The constructor lays out a
 * title bar and a scrolled body holding the author, the cover beside the actions, and the tabs. It
 * connects the state's signals to the show methods before asking the state to refresh. The main
 * button runs press, which sends an unbought title to payment or sign-in, starts the download of a
 * book not yet on disk, or goes on to openForUse to mark the opening, close the dialog and open
 * the reader or player. Remove deletes the files, closes the dialog and shows a snackbar in the
 * context.
 */
#include "BookPreview.h"

#include "base/StartDetached.h"
#include "catalogue/BookExtensions.h"
#include "catalogue/CatalogueText.h"
#include "catalogue/ProviderSort.h"
#include "downloads/BookPreviewState.h"
#include "kit/BookCardDelegate.h"
#include "kit/CardPainting.h"
#include "kit/FeatureScreens.h"
#include "kit/IconButton.h"
#include "kit/ImageCache.h"
#include "kit/Look.h"
#include "kit/MyElevatedButton.h"
#include "kit/NavigationStack.h"
#include "kit/OutsideHtmlDocument.h"
#include "kit/OverlayDialog.h"
#include "kit/SnackBar.h"
#include "network/PaymentsHelper.h"
#include "settings/Colors.h"
#include "settings/Preferences.h"
#include "text/HtmlBounds.h"
#include "text/IntExtensions.h"
#include "text/StringToIntExtension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <cmath>

namespace zelvo {

Q_LOGGING_CATEGORY(logBookPreview, "zelvo.catalogue")

namespace {

// A scrolled area that asks for the whole size of its content (a plain one asks for at most a
// few hundred pixels), so the card keeps its height wherever the window has room.
class WholeContentScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The frame is counted on both sides, so content asking for 760 × 900 inside a 1-pixel frame
    // gives 762 × 902.
    QSize sizeHint() const override {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return content + QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

} // namespace

BookPreview* showBookBottomSheet(QWidget* context, NavigationStack& windowStack, const Items& item,
                                 ProviderSort* providerSort) {
    auto* preview = new BookPreview(item, providerSort, windowStack, context);
    OverlayDialog::open(
        context, preview,
        [](const QRect& area, const QSize& size) {
            // The height is the card's own, but at least 40 pixels less than the area's. A
            // 900-high card in a 700-high area gets 660, and its body scrolls.
            const int height = qMin(size.height(), area.height() - 40);
            return OverlayDialog::centred(area, QSize(BookPreview::widthIn(area), height));
        },
        QColor(0, 0, 0, 138));
    return preview;
}

int BookPreview::widthIn(const QRect& area) {
    constexpr int narrowMargin = 8;
    // In a 700-wide area this is min(800, 700 − 16) = 684, while any area wider than 816 keeps the
    // card at 800.
    return qMin(cardWidth, area.width() - 2 * narrowMargin);
}

void BookPreview::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The direction is set again on every resize, so crossing 600 pixels in either direction moves
    // the cover above the actions or back beside them.
    coverAndActions_->setDirection(width() < stackedBelow ? QBoxLayout::TopToBottom
                                                          : QBoxLayout::LeftToRight);
}

const char* BookPreview::mainLabelKey(const std::optional<Items>& stored, const Items& item,
                                      bool downloading, bool downloaded) {
    // Anything not purchased, including a title with no stored record, offers buying whatever its
    // download state.
    if (!stored || stored->purchased != 1)
        return "btsheet.buy";
    // A title that is not a book is listened to at once, so the download state decides the label
    // only for books.
    if (!BookExtensions::isBook(item))
        return "btsheet.listen";
    if (downloading)
        return "btsheet.downloading";
    // A purchased book that is neither downloading nor downloaded gives "btsheet.download"; once
    // downloaded it gives "btsheet.read".
    return downloaded ? "btsheet.read" : "btsheet.download";
}

BookPreview::BookPreview(Items item, ProviderSort* providerSort, NavigationStack& windowStack,
                         QWidget* context)
    : state_(new BookPreviewState(std::move(item), this)), providerSort_(providerSort),
      windowStack_(&windowStack), context_(context) {
    setObjectName(QStringLiteral("bookPreview"));
    // The title also serves as the dialog's accessible name, so assistive tools announce it.
    setAccessibleName(CatalogueText::title(state_->item()));
    setMaximumWidth(cardWidth);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(24, 12, 24, 24);
    frame->setSpacing(12);
    frame->addWidget(buildTitleBar());
    // Under the title everything scrolls when the window is lower than the card.
    auto* body = new WholeContentScrollArea(this);
    body->setObjectName(QStringLiteral("previewBody"));
    body->setWidgetResizable(true);
    body->setFrameShape(QFrame::NoFrame);
    body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* bodyContent = new QWidget(body);
    auto* column = new QVBoxLayout(bodyContent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    body->setWidget(bodyContent);
    frame->addWidget(body, 1);

    auto* author = new QLabel(CatalogueText::author(state_->item()), this);
    author->setObjectName(QStringLiteral("previewAuthor"));
    author->setTextFormat(Qt::PlainText);
    author->setAlignment(Qt::AlignCenter);
    author->setStyleSheet(QStringLiteral("color: #9E9E9E; font-size: 15px;"));
    column->addWidget(author);

    coverAndActions_ = new QBoxLayout(QBoxLayout::LeftToRight);
    coverAndActions_->setSpacing(24);
    coverAndActions_->addWidget(buildCover(), 0, Qt::AlignHCenter);
    coverAndActions_->addWidget(buildActions(), 1);
    column->addLayout(coverAndActions_);
    column->addWidget(buildTabs(), 1);

    // The signals are connected before refresh so its answers are not missed. showProgress runs
    // once now so the progress widgets start in the right visibility.
    connect(state_, &BookPreviewState::progressChanged, this, &BookPreview::showProgress);
    connect(state_, &BookPreviewState::longTextsRead, this, &BookPreview::showLongTexts);
    connect(state_, &BookPreviewState::stateRead, this, &BookPreview::showActions);
    connect(&ImageCache::instance(), &ImageCache::loaded, this, &BookPreview::showCover);
    followLook(this, [this] { applyLook(); });
    showProgress();
    state_->refresh();
}

void BookPreview::applyLook() {
    const Look look = Look::current();
    const QString text = cssColor(look.textDark);
    setStyleSheet(QStringLiteral("#bookPreview { background: %1; border-radius: 10px; }"
                                 "#bookPreview QLabel { color: %2; }"
                                 "#bookPreview QTextBrowser, #bookPreview QScrollArea,"
                                 " #bookPreview QScrollArea > QWidget > QWidget,"
                                 " #bookPreview QTabWidget::pane"
                                 " { background: transparent; border: none; color: %2; }"
                                 "#bookPreview QTabBar::tab { background: transparent;"
                                 " border: none; color: %3; font-size: 16px; padding: 8px 16px; }"
                                 "#bookPreview QTabBar::tab:selected"
                                 " { border-bottom: 2px solid %3; font-weight: 600; }")
                      .arg(cssColor(look.loginCard), text, cssColor(Colors::primaryColor)));
    closeButton_->showIcon(QStringLiteral("assets/icons/cancel.svg"), look.textDark);
    // The placeholder of the cover is the look's.
    showCover();
}

QPushButton* BookPreview::mainButton() const {
    return mainButton_;
}

QWidget* BookPreview::buildTitleBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(CatalogueText::title(state_->item()), bar);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600;"));
    auto* close = new IconButton("common.close", 24, bar);
    closeButton_ = close;
    close->setObjectName(QStringLiteral("previewClose"));
    connect(close, &QToolButton::clicked, this, [this] { OverlayDialog::closeEnclosing(this); });
    row->addSpacing(32);
    row->addWidget(title, 1);
    row->addWidget(close);
    return bar;
}

QWidget* BookPreview::buildCover() {
    cover_ = new QLabel(this);
    cover_->setObjectName(QStringLiteral("previewCover"));
    cover_->setFixedSize(173, 230);
    // The badge is made only for a discounted title, so badge_ and badge() stay null otherwise.
    if (const Items& item = state_->item(); BookExtensions::isDiscounted(item)) {
        badge_ = new QLabel(BookExtensions::getDiscountedValue(item), cover_);
        badge_->setStyleSheet(QStringLiteral("background: #E53935; color: white; font-size: 14px;"
                                             " font-weight: 600; border-radius: 6px;"
                                             " padding: 3px 8px;"));
        badge_->adjustSize();
        // The badge's size is adjusted to its text first so that it can sit flush in the top-right
        // corner of the 173 × 230 cover.
        badge_->move(cover_->width() - badge_->width(), 0);
    }
    return cover_;
}

void BookPreview::showCover() {
    const CardStyle style = CardStyle::current();
    const QString placeholder =
        BookExtensions::isBook(state_->item()) ? style.bookPlaceholder : style.audioPlaceholder;
    // The pixmap is made in device pixels and tagged with the ratio. On a 2× screen the 173 × 230
    // cover is painted into 346 × 460 and stays sharp.
    const qreal ratio = devicePixelRatioF();
    // This runs on every ImageCache::loaded signal, whichever image loaded, and repaints the whole
    // cover each time.
    QPixmap pixmap(cover_->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    CardPainting::drawPicture(&painter, state_->item().image.value_or(QString()), placeholder,
                              QRect(QPoint(), cover_->size()), 0);
    painter.end();
    cover_->setPixmap(pixmap);
}

QWidget* BookPreview::buildActions() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* progressRow = new QHBoxLayout();
    progressLine_ = new QLabel(panel);
    progressLine_->setObjectName(QStringLiteral("progressLine"));
    cancelButton_ = new IconButton("common.cancel", 20, panel);
    cancelButton_->setObjectName(QStringLiteral("previewCancel"));
    cancelButton_->showIcon(QStringLiteral("assets/icons/cancel.svg"), Colors::greyColor);
    connect(cancelButton_, &QToolButton::clicked, this, [this] { state_->cancelDownload(); });
    progressRow->addWidget(progressLine_, 1);
    progressRow->addWidget(cancelButton_);
    column->addLayout(progressRow);
    progressBar_ = new QProgressBar(panel);
    // A range of 1000 steps lets showProgress show tenths of a percent.
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(6);
    column->addWidget(progressBar_);

    priceLine_ = new QLabel(panel);
    priceLine_->setObjectName(QStringLiteral("priceLine"));
    priceLine_->setTextFormat(Qt::RichText);
    priceLine_->setWordWrap(true);
    const Items& item = state_->item();
    // The price appears only for a title that has a non-empty sum and is not purchased; otherwise
    // the line is hidden.
    if (item.pricesum && !item.pricesum->isEmpty() && item.purchased != 1) {
        // The label shows rich text, so the translated texts and the old price are HTML-escaped
        // before they are put into the markup.
        const QString sum = qtTrId("btsheet.sum").toHtmlEscaped();
        QString text = QStringLiteral("<span style='color:#00A651;'>%1 %2 %3</span>")
                           .arg(qtTrId("btsheet.price").toHtmlEscaped())
                           .arg(StringToIntExtension::toIntSafety(item.pricesum))
                           .arg(sum);
        if (BookExtensions::isDiscounted(item))
            text += QStringLiteral("&nbsp;&nbsp;<s style='color:#E53935;'>%1 %2</s>")
                        .arg(item.oldPrice.value_or(QString()).toHtmlEscaped(), sum);
        priceLine_->setText(text);
        priceLine_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    } else {
        priceLine_->hide();
    }
    column->addWidget(priceLine_);
    column->addStretch(1);

    auto* actionRow = new QHBoxLayout();
    actionRow->setSpacing(16);
    // press runs as a detached coroutine, so the click returns at once; its failure is logged
    // under this file's category with the common error text.
    mainButton_ = myElevatedButton(qtTrId("btsheet.buy"), [this] {
        startDetached(press(),
                      {logBookPreview(), QStringLiteral("The details dialog's action"),
                       qtTrId("common.error")},
                      this, [] {});
    });
    mainButton_->setObjectName(QStringLiteral("previewMain"));
    mainButton_->setDefault(true);
    removeButton_ = new QPushButton(qtTrId("btsheet.remove"), panel);
    removeButton_->setObjectName(QStringLiteral("previewRemove"));
    removeButton_->setFixedHeight(50);
    removeButton_->setStyleSheet(QStringLiteral("#previewRemove { border: 1px solid #00A651;"
                                                " border-radius: 6px; color: #00A651;"
                                                " font-size: 16px; padding: 0 24px; }"));
    // The remove button stays hidden until showActions finds the title downloaded.
    removeButton_->hide();
    connect(removeButton_, &QPushButton::clicked, this, [this] {
        startDetached(remove(), {logBookPreview(), QStringLiteral("Removing a title's files"),
                                 qtTrId("toast.remove_failed")});
    });
    actionRow->addWidget(mainButton_, 1);
    actionRow->addWidget(removeButton_);
    column->addLayout(actionRow);
    return panel;
}

QWidget* BookPreview::buildTabs() {
    auto* tabs = new QTabWidget(this);
    tabs->setMinimumHeight(260);
    // The catalogue's descriptions are HTML, like a book's table of contents.
    descriptionView_ = new QTextBrowser();
    descriptionView_->setObjectName(QStringLiteral("previewDescription"));
    // With link opening off, a click on a link does not navigate the view away from the
    // description.
    descriptionView_->setOpenLinks(false);
    OutsideHtmlDocument::installIn(descriptionView_);
    descriptionView_->document()->setDefaultStyleSheet(QStringLiteral("body { font-size: 16px; }"));
    tabs->addTab(descriptionView_, qtTrId("btsheet.muq"));

    contentsView_ = new QTextBrowser();
    auto* contents = contentsView_;
    contents->setObjectName(QStringLiteral("previewContents"));
    contents->setOpenLinks(false);
    OutsideHtmlDocument::installIn(contents);
    contents->document()->setDefaultStyleSheet(QStringLiteral("body { font-size: 16px; }"));
    QFont font = contents->font();
    font.setPixelSize(16);
    contents->setFont(font);
    // showLongTexts needs both views, so it can run only after the contents view exists. It runs
    // again on each longTextsRead.
    showLongTexts();
    tabs->addTab(contents, qtTrId("btsheet.mun"));
    return tabs;
}

// Listed titles come without their long texts; they arrive with the stored title. The texts
// come from the API host and are kept within what one text may cost to show.
void BookPreview::showLongTexts() {
    const QString cutNote = qtTrId("common.text_cut");
    Items item = state_->item();
    // Bounding works on a local copy of the item, so the state's own item keeps the full texts.
    item.description = HtmlBounds::bound(item.description.value_or(QString()), cutNote).html;
    descriptionView_->setHtml(CatalogueText::description(item));
    if (BookExtensions::isBook(item)) {
        item.contents = HtmlBounds::bound(item.contents.value_or(QString()), cutNote).html;
        contentsView_->setHtml(CatalogueText::contents(item));
    } else {
        // Contents that are not a book's are plain text, cut to the same character limit, with
        // each '|' turned into a line break.
        item.contents = item.contents.value_or(QString()).left(HtmlBounds::maxCharacters);
        QString plain = CatalogueText::contents(item);
        plain.replace(QLatin1Char('|'), QLatin1Char('\n'));
        contentsView_->setPlainText(plain);
    }
}

void BookPreview::showProgress() {
    const DownloadPrg progress = state_->progress();
    // Progress shows whenever received differs from total, so both 0 of 0 and a finished download
    // hide it.
    const bool shown = progress.received != progress.total;
    progressLine_->setVisible(shown);
    cancelButton_->setVisible(shown);
    progressBar_->setVisible(shown);
    if (!shown)
        return;
    progressLine_->setText(IntExtensions::getFileSize(progress.received, 1) +
                           QStringLiteral(" / ") + IntExtensions::getFileSize(progress.total, 1));
    // 3 MB of 12 MB gives 0.25 and a bar value of 250. A zero total makes the share infinite or
    // NaN, and the bar then shows 0.
    const double share = double(progress.received) / double(progress.total);
    progressBar_->setValue(std::isfinite(share) ? int(share * 1000) : 0);
}

void BookPreview::showActions() {
    const bool downloading = state_->isDownloading();
    const bool downloaded = state_->isDownloaded();
    mainButton_->setText(
        qtTrId(mainLabelKey(state_->stored(), state_->item(), downloading, downloaded)));
    // The button is disabled while a download runs, so a second press cannot start another one.
    mainButton_->setEnabled(!downloading);
    removeButton_->setVisible(downloaded);
    Q_EMIT actionsShown();
}

QCoro::Task<> BookPreview::press() {
    // The dialog can be deleted while the coroutine waits, so this guard is checked before members
    // are touched after an await.
    QPointer<BookPreview> self(this);
    // The item is copied so that it outlives the dialog across awaits and inside the sign-in
    // callback.
    const Items item = state_->item();
    if (!state_->isPurchased()) {
        // A non-empty token counts as signed in and goes straight to payment. Otherwise sign-in is
        // shown, and payment opens from its callback.
        if (!Preferences::instance().getToken().isEmpty())
            co_await PaymentsHelper::instance().openPayments(item);
        else
            FeatureScreens::current().showSignIn(this, [item] {
                // Signed in now: on to the payment page, as the press asked.
                startDetached(PaymentsHelper::instance().openPayments(item),
                              {logBookPreview(), QStringLiteral("Opening the payment page")});
            });
        co_return;
    }
    if (BookExtensions::isBook(item)) {
        // For a book the disk is checked first. A missing file only starts the download, whose
        // progress then arrives through progressChanged.
        auto checking = state_->checkDownloaded();
        const bool downloaded = co_await std::move(checking);
        if (!self)
            co_return;
        if (!downloaded) {
            state_->startDownload();
            co_return;
        }
    }
    co_await openForUse();
}

// What is on disk opens whether or not the mark of its opening can be stored.
QCoro::Task<> BookPreview::openForUse() {
    QPointer<BookPreview> self(this);
    const Items item = state_->item();
    bool marked = true;
    try {
        auto marking = state_->markOpenedForUse();
        co_await std::move(marking);
    } catch (const std::exception& error) {
        // A title without an id is logged as 0.
        qCWarning(logBookPreview) << "The opening of title" << item.id.value_or(0)
                                  << "could not be marked:" << error.what();
        marked = false;
    }
    if (!marked)
        showNotice(qtTrId("toast.opened_not_stored"));
    // If the dialog went away while the mark was being stored, nothing is opened.
    if (!self)
        co_return;
    // The provider's list is sorted again with its current sort after the mark.
    if (providerSort_)
        providerSort_->sortItems(providerSort_->sort());
    // The stack is copied into a local guard before closeEnclosing, because closing may end this
    // dialog together with its members.
    const QPointer<NavigationStack> windowStack = windowStack_;
    OverlayDialog::closeEnclosing(this);
    // A vanished window stack ends the task with an exception instead of opening anything.
    if (!windowStack)
        throw std::runtime_error("the application window is gone");
    if (BookExtensions::isBook(item))
        FeatureScreens::current().openReader(*windowStack, item);
    else
        FeatureScreens::current().openPlayer(*windowStack, item);
}

QCoro::Task<> BookPreview::remove() {
    QPointer<BookPreview> self(this);
    // The known record and the context are read before the await, because the dialog may be gone
    // by the time the removal ends. Each of them is then checked on its own.
    const Items item = state_->known();
    QPointer<QWidget> context = context_;
    auto removing = state_->removeFiles();
    co_await std::move(removing);
    if (self)
        OverlayDialog::closeEnclosing(self);
    if (context)
        ContextExtension::showSnackbar(context, CatalogueText::title(item) + QLatin1Char(' ') +
                                                    qtTrId("deleted"));
}

} // namespace zelvo
