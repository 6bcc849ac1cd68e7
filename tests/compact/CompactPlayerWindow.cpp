/*
 * Builds a test fixture on PlayerFixture that writes the player's audiobook, taken from the local
 * server's catalogue, into the library with a cover URL on that server. It then shows a window
 * whose navigation stack has a root page ending in the mini player. openPage pushes the
 * audiobook's player page onto that stack, and shownPage reads back the player page on top.
 */
#include "CompactPlayerWindow.h"

#include "DevServer.h"
#include "DrainLibrary.h"
#include "ServerRecords.h"
#include "compact/AudioPlayerPage.h"
#include "compact/BottomAudioWidget.h"
#include "kit/NavigationStack.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "records/Contents.h"
#include "settings/Preferences.h"

#include <QTest>
#include <QVBoxLayout>

namespace zelvo::testing {

CompactPlayerWindow::CompactPlayerWindow(int chapterCount, QSize size)
    : PlayerFixture(chapterCount) {
    // If more than one title carries the audiobook's id, the last match is kept.
    for (const auto& title : server().catalogue().titles()) {
        if (title.id == *audiobook.id)
            record = itemOf(title);
    }
    record.image = QStringLiteral("%1/files/covers/%2.png").arg(server().baseUrl()).arg(*record.id);
    audiobook.image = record.image;
    // The record and a Contents row with the same id, language and title are awaited into the
    // library before any widget exists.
    BooksDao* books = await(DbSingleton::instance().getDb());
    await(books->insertList({record}));
    Contents contents;
    contents.id = record.id;
    contents.lang = record.lang;
    contents.title = record.title;
    await(books->insertListContents({contents}));
    await(Preferences::instance().init());

    window_ = std::make_unique<QWidget>();
    window_->resize(size);
    auto* column = new QVBoxLayout(window_.get());
    column->setContentsMargins(0, 0, 0, 0);
    stack_ = new NavigationStack(window_.get());
    auto* root = new QWidget;
    auto* rootColumn = new QVBoxLayout(root);
    rootColumn->addStretch(1);
    miniPlayer_ = new BottomAudioWidget(service, root);
    rootColumn->addWidget(miniPlayer_);
    stack_->setRoot(root);
    column->addWidget(stack_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

CompactPlayerWindow::~CompactPlayerWindow() {
    // The window goes first, taking the stack, pages and mini player it owns with it; only then is
    // the library drained.
    window_.reset();
    drainLibrary();
}

AudioPlayerPage* CompactPlayerWindow::shownPage() const {
    return qobject_cast<AudioPlayerPage*>(stack_->top());
}

AudioPlayerPage* CompactPlayerWindow::openPage() {
    auto* page = AudioPlayerPage::page(record, stack_);
    stack_->push(page);
    // Returns nullptr when the chapter rows never show within the wait, and the page stays pushed.
    if (!waitUntil([page] { return page->showsChapters(); }))
        return nullptr;
    return page;
}

} // namespace zelvo::testing
