#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zelvo {
class ListPage;
}

// What the benchmarks of the real window share: they run this program again for each measured
// start, open the shop and wait for the covers in view.
namespace zelvo::bench {

// A field of /proc/self/status ("VmRSS:", "VmHWM:") in MiB.
double statusMiB(const char* field);
// Runs the event loop until `done` holds, looking again at every event-loop turn.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 120000);
// The shop's list page once shown.
ListPage* shownShop(QWidget& window);
// Every card in view shows its cover (or its placeholder, when the cover failed).
bool coversInViewArrived(ListPage* page);
// Opens the shop in the main window once its main page is built, and answers its page once its
// list and the covers in view are shown.
ListPage* openShop(QWidget& window);
// The same, answering as soon as the shop's first cards are painted, covers or not.
ListPage* openShopUntilPainted(QWidget& window);
// Runs this program again with `arguments` over the data folder `data`, on the offscreen
// platform, with the servers of the build at `apiHost`; its figures pass through.
void runChild(const QStringList& arguments, const QString& data, const QString& apiHost);

} // namespace zelvo::bench
