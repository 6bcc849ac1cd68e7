/*
 * Opens the app's main window over the player fixture. The constructor stores the audiobook's
 * record, with a cover URL on the local server, and its contents in the library database, and
 * stores the locale and theme. It then starts the app in a manually started EngineView of the
 * given size and waits until preferences are loaded and the main page exists. The page accessors
 * reach pages through the MyApp root object and give null while the root or page is not there. The
 * destructor destroys the view before draining the library.
 */
#include "PlayerWindow.h"

#include "Catalogue.h"
#include "DevServer.h"
#include "DrainLibrary.h"
#include "ServerRecords.h"
#include "desktop/DesktopFeatureScreens.h"
#include "desktop/MainPageMacos.h"
#include "desktop/ScreensMacos.h"
#include "kit/NavigationStack.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"
#include "player/AudioInfoBloc.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/ChapterListModel.h"
#include "player/LeftPagePlayer.h"
#include "records/Contents.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"

#include <QTest>

namespace zelvo::testing {

PlayerWindow::PlayerWindow(int chapterCount, bool dark, const QString& locale, QSize size)
    : PlayerFixture(qMax(chapterCount, 1), chapterCount < 0) {
    for (const auto& title : server().catalogue().titles()) {
        if (title.id == *audiobook.id)
            record = itemOf(title);
    }
    record.image = QStringLiteral("%1/files/covers/%2.png").arg(server().baseUrl()).arg(*record.id);
    // The fixture's audiobook gets the same cover as the stored record.
    audiobook.image = record.image;
    BooksDao* books = await(DbSingleton::instance().getDb());
    await(books->insertList({record}));
    Contents contents;
    contents.id = record.id;
    contents.lang = record.lang;
    contents.title = record.title;
    await(books->insertListContents({contents}));
    PreferencesStore* store = await(PreferencesStore::obtain());
    // Locale and theme are stored before main runs, so the app starts with them.
    await(store->setAndWait(QStringLiteral("locale"), locale));
    await(store->setAndWait(QStringLiteral("theme"), dark));
    // Start::Manually leaves the start to the zelvo::main call below.
    engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
    engine_->resize(size);
    engine_->show();
    await(zelvo::main(engine_.get()));
    QTRY_VERIFY(Preferences::instance().isLoaded());
    QTRY_VERIFY(mainPage());
}

PlayerWindow::~PlayerWindow() {
    // The view is destroyed before draining the library.
    engine_.reset();
    drainLibrary();
}

MainPageMacos* PlayerWindow::mainPage() const {
    auto* app = qobject_cast<MyApp*>(engine_->root());
    if (!app)
        return nullptr;
    const auto pages = app->findChildren<MainPageMacos*>();
    // Of several main pages, the first one found is returned.
    return pages.isEmpty() ? nullptr : pages.first();
}

AudioPlayerPageDesktop* PlayerWindow::shownPage() const {
    auto* app = qobject_cast<MyApp*>(engine_->root());
    // Gives null when the top of the navigation stack is not a player page.
    return app ? qobject_cast<AudioPlayerPageDesktop*>(app->navigationStack()->top()) : nullptr;
}

AudioPlayerPageDesktop* PlayerWindow::openPage() {
    auto* app = qobject_cast<MyApp*>(engine_->root());
    if (!app)
        return nullptr;
    DesktopFeatureScreens().openPlayer(*app->navigationStack(), record);
    AudioPlayerPageDesktop* page = shownPage();
    if (!page)
        return nullptr;
    // Waits until the page's chapter list has rows before handing the page back.
    waitUntil([page] { return page->left()->chapters()->rowCount() > 0; });
    return page;
}

void PlayerWindow::showAudiobooksPage() {
    NavBarCubit::instance().emitState(NavBarState::audiobooks());
    // Processing events lets the new navigation state take effect before the test goes on.
    QCoreApplication::processEvents();
}

} // namespace zelvo::testing
