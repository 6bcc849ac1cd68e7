/*
 * A row of three provider buttons above a thin busy bar, driven by a SocialLoginDesktopCubit built
 * on the given poll clock. Each button calls its provider's method on the cubit. The cubit's
 * loading state shows the bar. Its signedIn signal makes the widget synchronise its copy of the
 * account scope and then emit its own signedIn.
 */
#include "SocialLoginDesktop.h"

#include "AccountScope.h"
#include "accounts/SocialLoginDesktopCubit.h"
#include "kit/AssetIcons.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {
namespace {

QPushButton* socialLoginButton(const QString& provider, const QString& iconAsset, QWidget* parent) {
    auto* button = new QPushButton(parent);
    // Each button gets an object name per provider, such as "provider_Google".
    button->setObjectName(QStringLiteral("provider_") + provider);
    const QString text = qtTrId("login.with_provider");
    // A translation containing %1 gets the provider put in its place; otherwise the provider is
    // appended after a space.
    button->setAccessibleName(text.contains(QLatin1String("%1"))
                                  ? text.arg(provider)
                                  : text + QLatin1Char(' ') + provider);
    // The buttons show only an icon, so the tool tip repeats the accessible name as their visible
    // label.
    button->setToolTip(button->accessibleName());
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(64);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setIcon(QIcon(AssetIcons::resourcePath(iconAsset)));
    button->setIconSize(QSize(32, 32));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: #F4F4F4; border: none; border-radius: 10px; }"
                       "QPushButton:hover, QPushButton:focus { background: rgba(0, 166, 81, 40); }"
                       "QPushButton:pressed { background: rgba(0, 166, 81, 70); }"));
    return button;
}

} // namespace

SocialLoginDesktop::SocialLoginDesktop(const AccountScope& scope, PollClock* clock, QWidget* parent)
    : QWidget(parent), cubit_(new SocialLoginDesktopCubit(clock, this)),
      progress_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("socialLogin"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    column->addLayout(row);
    // Each entry pairs a provider name and an icon asset with the cubit method that a click on its
    // button calls.
    const struct {
        const char* name;
        const char* icon;
        void (SocialLoginDesktopCubit::*press)();
    } providers[] = {
        {"Facebook", "assets/images/facebook1.svg", &SocialLoginDesktopCubit::facebookLogin},
        {"Google", "assets/images/google1.svg", &SocialLoginDesktopCubit::googleLogin},
        {"Yandex", "assets/images/yandex1.svg", &SocialLoginDesktopCubit::yandexLogin},
    };
    for (const auto& provider : providers) {
        auto* button = socialLoginButton(QString::fromLatin1(provider.name),
                                         QString::fromLatin1(provider.icon), this);
        row->addWidget(button);
        // Connecting to a member-function pointer makes each click call that provider's method on
        // cubit_.
        connect(button, &QPushButton::clicked, cubit_, provider.press);
    }
    progress_->setObjectName(QStringLiteral("providerProgress"));
    progress_->setAccessibleName(qtTrId("login.waiting_for_browser"));
    // A range of 0 to 0 turns the bar into a busy indicator with no progress value.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(3);
    progress_->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #E0E0E0; }"
                                            "QProgressBar::chunk { background: #00A651; }"));
    // The bar stays hidden until the cubit reports the loading state.
    progress_->hide();
    column->addWidget(progress_);
    // The scope is copied so the lambda holds its own copy and does not depend on the lifetime of
    // the caller's argument.
    const AccountScope kept = scope;
    connect(cubit_, &SocialLoginDesktopCubit::stateChanged, this,
            [this](SocialLoginDesktopCubit::State state) {
                progress_->setVisible(state == SocialLoginDesktopCubit::State::loading);
            });
    connect(cubit_, &SocialLoginDesktopCubit::signedIn, this, [this, kept] {
        // The scope is synchronised before the widget's own signedIn is emitted.
        kept.synchronise();
        Q_EMIT signedIn();
    });
}

} // namespace zelvo
