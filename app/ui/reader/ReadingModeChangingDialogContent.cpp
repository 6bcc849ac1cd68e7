/*
 * Lays out the reader's reading-settings popup: a text-size slider and one colour swatch per card
 * colour, all bound to the reader's state holder. User input goes one way, from the slider or a
 * swatch into the holder's setters. The holder's change signals call refresh, which pulls the
 * current size and colour back into the widgets with the slider's signals blocked, so the
 * write-back never loops. Because the holder is held through a QPointer, every handler checks it
 * first, and the popup closes itself once the holder is destroyed.
 */
#include "ReadingModeChangingDialogContent.h"

#include "AaWidget.h"
#include "TextSizeSlider.h"
#include "kit/Look.h"
#include "kit/OverlayDialog.h"
#include "reader/ColorExtensions.h"
#include "reader/PageControlBloc.h"
#include "settings/AppSettingsNotifier.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zelvo {
namespace {

// Towards the upper right: 80% of the way from the centre to the right and to the top.
QRect upperRight(const QRect& area, const QSize& size) {
    // Clamping the size to the area keeps the free space non-negative, so the popup stays inside
    // the area; e.g. a 281×300 popup in a 1000×800 area at the origin lands at x = int(719 × 0.9)
    // = 647, y = int(500 × 0.1) = 50.
    const QSize fitted = size.boundedTo(area.size());
    const int x = area.left() + int((area.width() - fitted.width()) * 0.9);
    const int y = area.top() + int((area.height() - fitted.height()) * 0.1);
    return QRect(QPoint(x, y), fitted);
}

QLabel* titleLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    return label;
}

// Matched to cardColors by position, so index 2 is the dark colour that chooseColour treats apart.
const char* const swatchNames[] = {"reader.color_light", "reader.color_sepia", "reader.color_dark"};

} // namespace

// The placement function upperRight is passed to the overlay, which positions the parentless
// content over the context's window.
OverlayDialog* ReadingModeChangingDialogContent::show(QWidget* context, PageControlBloc* bloc) {
    auto* content = new ReadingModeChangingDialogContent(bloc);
    return OverlayDialog::open(context, content, upperRight);
}

ReadingModeChangingDialogContent::ReadingModeChangingDialogContent(PageControlBloc* bloc,
                                                                   QWidget* parent)
    : QFrame(parent), bloc_(bloc), slider_(new TextSizeSlider(this)) {
    setObjectName(QStringLiteral("readingSettings"));
    setAccessibleName(qtTrId("reader.settings"));
    setFixedWidth(popupWidth);
    const Look look = Look::current();
    setStyleSheet(QStringLiteral("#readingSettings { background: %1; border-radius: 12px; }"
                                 " QLabel { color: %2; }")
                      .arg(cssColor(look.loginCard), cssColor(look.textDark)));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);

    slider_->setAccessibleName(qtTrId("reader.text"));
    // Skips the write when the slider already holds the holder's size, so the holder only hears
    // real changes.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (bloc_ && value != bloc_->textSize())
            bloc_->setTextSize(value);
    });
    auto* swatchRow = new QHBoxLayout;
    swatchRow->setSpacing(0);
    for (int index = 0; index < int(cardColors.size()); ++index) {
        auto* swatch = new AaWidget(cardColors[size_t(index)], false, this);
        swatch->setAccessibleName(qtTrId(swatchNames[index]));
        swatch->setFixedHeight(60);
        connect(swatch, &AaWidget::clicked, this, [this, index] { chooseColour(index); });
        swatchRow->addWidget(swatch, 1);
        swatches_.append(swatch);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(titleLabel(qtTrId("reader.text"), this));
    column->addWidget(slider_);
    column->addWidget(titleLabel(qtTrId("reader.color"), this));
    // 8 − 10 gives a −2 spacer, pulling the swatch row closer to its title than the column's 10 px
    // spacing.
    column->addSpacing(8 - column->spacing());
    column->addLayout(swatchRow);
    connect(bloc_, &PageControlBloc::textSizeChanged, this,
            &ReadingModeChangingDialogContent::refresh);
    connect(bloc_, &PageControlBloc::cardColorChanged, this,
            &ReadingModeChangingDialogContent::refresh);
    // Without the holder the popup has nothing to edit, so it closes rather than staying open with
    // dead controls.
    connect(bloc_, &QObject::destroyed, this, [this] { OverlayDialog::closeEnclosing(this); });
    refresh();
}

QSize ReadingModeChangingDialogContent::sizeHint() const {
    return {popupWidth, QFrame::sizeHint().height()};
}

void ReadingModeChangingDialogContent::refresh() {
    if (!bloc_)
        return;
    // Blocks valueChanged while the holder's size is copied in; otherwise setValue would call
    // setTextSize again from inside its own change signal.
    const QSignalBlocker quiet(slider_);
    // A stored size the slider cannot take, such as 15, shows as the nearest step, 16.
    slider_->setValue(TextSizeSlider::snapped(bloc_->textSize()));
    slider_->update();
    for (AaWidget* swatch : swatches_)
        swatch->setSelected(swatch->color().rgba() == bloc_->cardColor().rgba());
}

// The two light colours bring the application back to its light theme; the dark colour leaves
// the theme as it is.
void ReadingModeChangingDialogContent::chooseColour(int index) {
    if (!bloc_)
        return;
    bloc_->setCardColor(cardColors[size_t(index)]);
    if (index == 2)
        return;
    // Toggles only when the theme is dark, so choosing a light colour while already light changes
    // nothing.
    if (AppSettingsNotifier& settings = AppSettingsNotifier::instance(); settings.isDark())
        settings.toggleTheme();
}

} // namespace zelvo
