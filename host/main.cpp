#include "AppDelegate.h"
#include "HostPaths.h"
#include "MainAppWindow.h"
#include "SingleInstance.h"
#include "base/AppContext.h"
#include "shell/EngineView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// With --first-frame-benchmark the program prints the time from start to the application's
// first painted frame and quits; with --grab-first-frame it saves that frame as an image.
void quitAfterFirstFrame(QWidget* window, zelvo::EngineView* view, const QElapsedTimer& sinceStart,
                         const QString& imagePath) {
    QObject::connect(view, &zelvo::EngineView::firstFramePainted, view, [=] {
        QTextStream(stdout) << "first-frame-ms " << sinceStart.nsecsElapsed() / 1e6 << Qt::endl;
        if (!imagePath.isEmpty())
            window->grab().save(imagePath);
        QApplication::quit();
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zelvo"));
    QApplication::setApplicationName(QStringLiteral("Zelvo eBook"));
    // Names the desktop entry installed with the program, which gives the window its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELVO_APPLICATION_ID));
    zelvo::host::AppDelegate delegate(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption firstFrame(
        QStringLiteral("first-frame-benchmark"),
        QStringLiteral("Print the time to the first frame and quit."));
    const QCommandLineOption grabFirstFrame(
        QStringLiteral("grab-first-frame"),
        QStringLiteral("Save the first frame as an image and quit."), QStringLiteral("image"));
    parser.addOption(firstFrame);
    parser.addOption(grabFirstFrame);
    parser.process(app);

    // A second start over the same data folder brings the running window to the front instead.
    zelvo::host::SingleInstance instance(zelvo::host::HostPaths::forThisUser().root);
    switch (instance.claim()) {
    case zelvo::host::SingleInstance::Claim::Owner:
        break;
    case zelvo::host::SingleInstance::Claim::OtherRaised:
        return EXIT_SUCCESS;
    case zelvo::host::SingleInstance::Claim::OtherSilent:
        return EXIT_FAILURE;
    }

    // The application object outlives the window and goes before QApplication.
    zelvo::AppContext context;
    zelvo::host::MainAppWindow window;
    QObject::connect(&instance, &zelvo::host::SingleInstance::raiseRequested, &window,
                     &zelvo::host::MainAppWindow::bringToFront);
    if (parser.isSet(firstFrame) || parser.isSet(grabFirstFrame))
        quitAfterFirstFrame(&window, window.engineView(), sinceStart, parser.value(grabFirstFrame));
    window.show();
    return app.exec();
}
