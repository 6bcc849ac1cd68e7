/*
 * Builds the audiobooks tab on the shared owned-titles page and sends a tapped title to its
 * player. The page adopts the list state it is given, adds a search action for audio, and puts a
 * mini player at its bottom. Opening a title runs as a detached task: it awaits the stored opening
 * mark, clears the player service of other audiobooks, then pushes the player page if the
 * navigation stack still exists.
 */
#include "AudiobooksPage.h"

#include "AudioPlayerPage.h"
#include "BottomAudioWidget.h"
#include "SearchPage.h"
#include "base/StartDetached.h"
#include "catalogue/DownloadedListProvider.h"
#include "kit/NavigationStack.h"
#include "lists/CatalogueLists.h"
#include "player/AudioPlayerService.h"

#include <QLoggingCategory>
#include <QPointer>

namespace zelvo {

namespace {

Q_LOGGING_CATEGORY(logAudiobooks, "zelvo.compact")

// The opening is stored before the player shows, so the list read next has it first; the
// player forgets any other audiobook.
QCoro::Task<> markThenOpen(Items item, QPointer<NavigationStack> windowStack) {
    auto storing = CatalogueLists::markOpened(item);
    // Awaited first, so the mark is stored before the page appears; a throw here skips both the
    // clear and the push.
    co_await std::move(storing);
    AudioPlayerService::instance().clear(item.id.value_or(-1));
    // The QPointer turns null if the stack was destroyed during the await, and then nothing is
    // pushed.
    if (windowStack)
        windowStack->push(AudioPlayerPage::page(item, windowStack));
}

} // namespace

AudiobooksPage::AudiobooksPage(AudioPageProvider* listState, NavigationStack& windowStack,
                               QWidget* parent)
    : OwnedTitlesPage(listState, CatalogueLists::compactAudiobooks(listState),
                      {"nav.audios", "audio.sort", "audio.only_downloaded"}, windowStack, parent) {
    setObjectName(QStringLiteral("audiobooksPage"));
    // The page becomes the parent of the state made in page(), so the state lives exactly as long
    // as the page.
    listState->setParent(this);
    addIconAction("search.title", QStringLiteral("assets/images/search.svg"), [this] {
        this->windowStack().push(SearchPage::page(Pages::audio, this->windowStack()));
    });
    connect(this, &OwnedTitlesPage::titleTapped, this, &AudiobooksPage::openPlayer);
    auto* miniPlayer = new BottomAudioWidget(AudioPlayerService::instance(), this);
    setBottom(miniPlayer);
    // Sets visibility and content from the service's current state at once, before any service
    // signal arrives.
    miniPlayer->refresh();
}

AudiobooksPage* AudiobooksPage::page(NavigationStack& windowStack, QWidget* parent) {
    auto* listState = new AudioPageProvider();
    listState->init();
    return new AudiobooksPage(listState, windowStack, parent);
}

void AudiobooksPage::openPlayer(const Items& item) {
    startDetached(
        markThenOpen(item, &windowStack()),
        {logAudiobooks(), QStringLiteral("Opening an audiobook"), qtTrId("compact.open_failed")});
}

} // namespace zelvo
