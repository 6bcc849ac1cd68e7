#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace zelvo {
class NavigationStack;
}

namespace zelvo::preview {

// A screen the preview can start on: its name on the command line, what it shows, and how it
// is opened over the compact main page (on the application's stack).
struct PreviewScreen {
    QString name;
    QString description;
    std::function<void(NavigationStack& windowStack)> open;
};

// Every screen the preview can start on, in the order `--list-screens` prints them.
QList<PreviewScreen> previewScreens();

} // namespace zelvo::preview
