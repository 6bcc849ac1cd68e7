#pragma once

#include "OwnedTitlesPage.h"

namespace zelvo {

class AudioPageProvider;

// The audiobooks tab: the owned audiobooks; a row or recent card marks the audiobook opened
// (so it leads the recent strip) and opens its player.
class AudiobooksPage : public OwnedTitlesPage {
    Q_OBJECT
public:
    AudiobooksPage(AudioPageProvider* listState, NavigationStack& windowStack, QWidget* parent);
    static AudiobooksPage* page(NavigationStack& windowStack, QWidget* parent);

private:
    void openPlayer(const Items& item);
};

} // namespace zelvo
