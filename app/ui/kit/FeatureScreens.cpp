#include "FeatureScreens.h"

#include "base/AppContext.h"

#include <QLoggingCategory>

namespace zelvo {

Q_LOGGING_CATEGORY(logFeatureScreens, "zelvo.ui")

namespace {

// Stands in until the main window provides the screens: a request is logged, not lost silently.
class ScreensNotProvided : public FeatureScreens {
public:
    void showSignIn(QWidget*, std::function<void()>) override { report("the sign-in"); }
    void showAccountMenu(QWidget*) override { report("the account menu"); }
    void showDetails(QWidget*, NavigationStack&, const Items&) override {
        report("a title's details");
    }
    void openReader(NavigationStack&, const Items&) override { report("the reader"); }
    void openPlayer(NavigationStack&, const Items&) override { report("the player"); }
    QWidget* allTitlesPage(Pages, NavigationStack&, QWidget*) override {
        report("the page of all titles");
        return nullptr;
    }
    void layMiniPlayerOver(StyledContainer*, NavigationStack&) override {
        report("the mini player");
    }

private:
    static void report(const char* screen) {
        qCWarning(logFeatureScreens) << "No main window provides" << screen << "yet";
    }
};

// The screens kept by the application object.
struct ProvidedScreens {
    std::unique_ptr<FeatureScreens> provided;
    ScreensNotProvided standIn;
};

} // namespace

FeatureScreens& FeatureScreens::current() {
    ProvidedScreens& screens = AppContext::current().service<ProvidedScreens>();
    if (screens.provided)
        return *screens.provided;
    return screens.standIn;
}

void FeatureScreens::provide(std::unique_ptr<FeatureScreens> screens) {
    // Assigning the unique_ptr destroys any earlier provider, so references taken from current
    // before this call must not be used afterwards.
    AppContext::current().service<ProvidedScreens>().provided = std::move(screens);
}

} // namespace zelvo
