/*
 * Draws the profile page's top card as a button: a rounded card with a name line and a second
 * line, or a loading indicator in their place. showState picks busy, signed in or signed out from
 * its flag and the stored token, then fills the texts. Language, sign-in and account-name changes
 * replay showState with the last busy flag, and paintEvent draws the card and a focus ring.
 */
#include "ProfileHeaderCard.h"

#include "CompactPainting.h"
#include "kit/FollowLanguage.h"
#include "kit/LoadingIndicator.h"
#include "kit/Look.h"
#include "settings/Preferences.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace zelvo {
namespace {

constexpr int cornerRadius = 10;
constexpr int cardHeight = 96;
constexpr int busySize = 70;

QLabel* line(int pixels, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Names come from the server or a provider.
    label->setTextFormat(Qt::PlainText);
    // Sizes above 16 get weight 600, so the 18-pixel name is heavier than the 14-pixel second
    // line.
    label->setFont(CompactPainting::font(pixels, pixels > 16 ? 600 : 400));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

ProfileHeaderCard::ProfileHeaderCard(QWidget* parent)
    : QAbstractButton(parent), name_(line(18, this)), second_(line(14, this)),
      busy_(loadingIndicator(busySize)) {
    setObjectName(QStringLiteral("profileHeaderCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Long names wrap and the card grows with them.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setMinimumHeight(cardHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    column->addStretch(1);
    column->addWidget(name_);
    column->addWidget(second_);
    // The indicator is created without a parent, so the card adopts it here before adding it to
    // the column; it lets clicks through to the card.
    busy_->setParent(this);
    busy_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(busy_);
    column->addStretch(1);
    followLanguage(this, [this] { showState(busyShown_); });
    followLook(this, [this] { applyLook(); });
    auto& preferences = Preferences::instance();
    connect(&preferences, &Preferences::signedInChanged, this, [this] { showState(busyShown_); });
    connect(&preferences, &Preferences::accountNamesChanged, this,
            [this] { showState(busyShown_); });
}

void ProfileHeaderCard::showState(bool busy) {
    // Stored so that the followLanguage and Preferences reactions can redraw the same state
    // without knowing it.
    busyShown_ = busy;
    const Preferences& preferences = Preferences::instance();
    // Busy takes precedence; otherwise a non-empty token means signed in, whatever the names hold.
    if (busy)
        shows_ = Shows::busy;
    else if (!preferences.getToken().isEmpty())
        shows_ = Shows::signedIn;
    else
        shows_ = Shows::signedOut;
    name_->setVisible(!busy);
    second_->setVisible(!busy);
    busy_->setVisible(busy);
    if (shows_ == Shows::signedIn) {
        name_->setText(preferences.getFirstName() + QLatin1Char(' ') + preferences.getLastName());
        second_->setText(preferences.getUsername());
    } else {
        name_->setText(qtTrId("profile.login_or_register"));
        second_->setText(qtTrId("profile.you_are_not_logged_in"));
    }
    setAccessibleName(busy ? qtTrId("common.loading")
                           : name_->text().trimmed() + QStringLiteral(", ") + second_->text());
}

QString ProfileHeaderCard::nameLine() const {
    return name_->text();
}

QString ProfileHeaderCard::secondLine() const {
    return second_->text();
}

QSize ProfileHeaderCard::sizeHint() const {
    // The width hint is fixed at 320, and the height never drops below 96 but grows with wrapped
    // names.
    return QSize(320, std::max(cardHeight, layout()->sizeHint().height()));
}

void ProfileHeaderCard::applyLook() {
    const Look look = Look::current();
    name_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(look.textDark)));
    second_->setStyleSheet(QStringLiteral("color: #9E9E9E;"));
    update();
}

void ProfileHeaderCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Look look = Look::current();
    QPainterPath card;
    // The half-pixel inset keeps the card's antialiased edge on the widget.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(card, look.card);
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0x00, 0xA6, 0x51), 2));
        painter.drawPath(card);
    }
}

} // namespace zelvo
