#include "MyApp.h"

#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "compact/MainPage.h"
#include "desktop/DesktopFeatureScreens.h"
#include "desktop/MainPageMacos.h"
#include "kit/FeatureScreens.h"
#include "kit/NavigationStack.h"
#include "kit/SnackBar.h"
#include "network/CatalogueRetry.h"
#include "network/NetworkBloc.h"
#include "network/PaymentsHelper.h"
#include "platform/AppFocusPlugin.h"
#include "settings/AppSettingsNotifier.h"

#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zelvo {

MyApp::MyApp(Layout shown, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("myApp"));
    setAutoFillBackground(true);
    listenToWindowActivity();
    showReportedNotices();

    settings_ = &AppSettingsNotifier::instance();
    themeAnimation_ = new QVariantAnimation(this);
    themeAnimation_->setDuration(themeAnimationMilliseconds);
    themeAnimation_->setStartValue(0.0);
    themeAnimation_->setEndValue(1.0);
    connect(settings_, &AppSettingsNotifier::lookChanged, this, &MyApp::applyTheme);
    // The stored flag may have loaded already, while the notifier was being made.
    shownDark_ = settings_->isDark();
    paintTheme(shownDark_ ? Theme::darkTheme() : Theme::light());

    stack_ = new NavigationStack(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    if (shown == Layout::compact) {
        // The compact rows open the desktop's details dialog, reader and player.
        FeatureScreens::provide(std::make_unique<DesktopFeatureScreens>());
        stack_->setRoot(new MainPage(*stack_));
    } else {
        stack_->setRoot(new MainPageMacos(*stack_));
    }
    synchroniseCatalogue();
}

// The catalogue is refilled at every start, and a failed run is tried again when there is
// reason to hope.
void MyApp::synchroniseCatalogue() {
    NetworkBloc& bloc = NetworkBloc::instance();
    auto* retry = new CatalogueRetry(&bloc, this);
    connect(this, &MyApp::windowBecameActive, retry, &CatalogueRetry::windowBecameActive);
    bloc.getAll();
}

void MyApp::listenToWindowActivity() {
    connect(this, &MyApp::windowBecameActive, this, [] { PaymentsHelper::instance().resume(); });
    auto* focus = findPlugin<platform::AppFocusPlugin>();
    if (!focus)
        return;
    connect(focus, &platform::AppFocusPlugin::activeChanged, this, [this](bool active) {
        if (active)
            Q_EMIT windowBecameActive();
    });
}

// Failures of what the user asked for arrive from the model as short notices; they are shown
// over whatever page is on top.
void MyApp::showReportedNotices() {
    connect(&ErrorReporter::instance(), &ErrorReporter::noticeRequested, this,
            [this](const QString& text) { ContextExtension::showSnackbar(stack_->top(), text); });
}

void MyApp::showEvent(QShowEvent* event) {
    window()->setWindowTitle(windowTitle());
    QWidget::showEvent(event);
}

void MyApp::applyTheme() {
    const bool dark = settings_->isDark();
    if (dark == shownDark_)
        return;
    shownDark_ = dark;
    const Theme from = shownTheme_;
    const Theme to = dark ? Theme::darkTheme() : Theme::light();
    themeAnimation_->stop();
    themeAnimation_->disconnect(this);
    connect(themeAnimation_, &QVariantAnimation::valueChanged, this,
            [this, from, to](const QVariant& progress) {
                paintTheme(from.blendedTowards(to, progress.toDouble()));
            });
    connect(themeAnimation_, &QVariantAnimation::finished, this, [this, to] { paintTheme(to); });
    themeAnimation_->start();
}

void MyApp::paintTheme(const Theme& theme) {
    shownTheme_ = theme;
    setPalette(theme.palette());
}

} // namespace zelvo
