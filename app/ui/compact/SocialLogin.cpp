/*
 * Builds an "or" caption and a centred row of round provider buttons over a sign-in holder that
 * the widget creates as its child. Each button's click calls one holder method directly. The
 * holder's signedIn first starts a full network fetch and is then re-emitted, while signInFailed
 * shows its message in a snack bar. Buttons are stored in the order they are added, and button()
 * looks them up by provider value.
 */
#include "SocialLogin.h"

#include "kit/AssetIcons.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/SnackBar.h"
#include "network/NetworkBloc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvo {
namespace {

constexpr int buttonSide = 52;
constexpr int iconSide = 28;

} // namespace

SocialLogin::SocialLogin(QWidget* parent) : QWidget(parent), cubit_(new ScLoginCubit(this)) {
    setObjectName(QStringLiteral("socialLogin"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(12);

    auto* orText = new QLabel(this);
    orText->setObjectName(QStringLiteral("orText"));
    orText->setAlignment(Qt::AlignCenter);
    followLanguage(orText, [orText] { orText->setText(qtTrId("login.or")); });
    // The caption colour is re-applied on every look change: light grey on a dark look, darker
    // grey otherwise.
    followLook(orText, [orText] {
        orText->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg(Look::current().dark ? QStringLiteral("#BDBDBD") : QStringLiteral("#757575")));
    });
    column->addWidget(orText);

    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    // The stretches on both sides of the buttons centre them in the row.
    row->addStretch();
    addButton(ScLoginCubit::Provider::google, QStringLiteral("assets/images/google.svg"),
              &ScLoginCubit::handleSignIn);
    addButton(ScLoginCubit::Provider::facebook, QStringLiteral("assets/images/facebook.svg"),
              &ScLoginCubit::handleFbLogin);
    addButton(ScLoginCubit::Provider::apple, QStringLiteral("assets/images/apple.svg"),
              &ScLoginCubit::handleApple);
    for (QToolButton* button : buttons_)
        row->addWidget(button);
    row->addStretch();
    column->addLayout(row);

    connect(cubit_, &ScLoginCubit::signedIn, this, [this] {
        // The fetch is requested before the signal is emitted, so listeners react after the
        // request is made.
        NetworkBloc::instance().getAll();
        Q_EMIT signedIn();
    });
    connect(cubit_, &ScLoginCubit::signInFailed, this,
            [this](const QString& message) { ContextExtension::showSnackbar(this, message); });
}

SocialLogin* SocialLogin::page(QWidget* parent) {
    return new SocialLogin(parent);
}

QToolButton* SocialLogin::button(ScLoginCubit::Provider provider) const {
    // The lookup uses the provider's enum value as the list index, so it relies on the constructor
    // adding buttons in enum order. A value past the end yields nullptr.
    return buttons_.value(int(provider));
}

void SocialLogin::addButton(ScLoginCubit::Provider provider, const QString& iconAsset,
                            void (ScLoginCubit::*press)()) {
    auto* button = new QToolButton(this);
    const QString name = ScLoginCubit::providerName(provider);
    button->setObjectName(QStringLiteral("provider_") + name);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFixedSize(buttonSide, buttonSide);
    button->setIcon(QIcon(AssetIcons::resourcePath(iconAsset)));
    button->setIconSize(QSize(iconSide, iconSide));
    // The radius is half the side (26 for 52), which makes each button a circle.
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: #FFFFFF; border: 1px solid #E0E0E0;"
                       " border-radius: %1px; }"
                       "QToolButton:hover { background: #F1FAF5; }"
                       "QToolButton:focus { border: 2px solid #00A651; }"
                       "QToolButton:pressed { background: #DDF3E7; }")
            .arg(buttonSide / 2));
    // press points to a no-argument holder method, so each button starts its own provider's flow.
    connect(button, &QToolButton::clicked, cubit_, press);
    buttons_.append(button); // added in the order of the providers
}

} // namespace zelvo
