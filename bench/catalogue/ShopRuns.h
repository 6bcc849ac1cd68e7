#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace zelvo {
class BookListModel;
class ListPage;
} // namespace zelvo

// What the benchmarks of the real window share: they run this program again for each measured
// start, open the shop and wait for the covers in view.
namespace zelvo::bench {

// A field of /proc/self/status ("VmRSS:", "VmHWM:") in MiB.
double statusMiB(const char* field);
// Runs the event loop until `done` holds, looking again at every event-loop turn.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 120000);
// The shop's list page once shown.
ListPage* shownShop(QWidget& window);
// Every card on screen shows its cover (or its placeholder, when the cover failed).
bool coversInViewArrived(ListPage* page);
bool coversInViewArrived(QAbstractItemView* view, const BookListModel& model);
// Opens the shop in the main window once its main page is built, and answers its page once its
// list and the covers in view are shown.
ListPage* openShop(QWidget& window);
// The same, answering as soon as the shop's first cards are painted, covers or not.
ListPage* openShopUntilPainted(QWidget& window);
// Runs this program again with `arguments` over the data folder `data`, on the offscreen
// platform, with the servers of the build at `apiHost`; its figures pass through.
void runChild(const QStringList& arguments, const QString& data, const QString& apiHost);
// The same, answering what the child printed on its standard output.
QString runChildCaptured(const QStringList& arguments, const QString& data, const QString& apiHost);
// The same with another program.
QString runProgramCaptured(const QString& program, const QStringList& arguments,
                           const QString& data, const QString& apiHost);

// Milliseconds since the process was launched by runChild (from the parent's clock, just before
// it started the child: the program's loading and linking are counted), or since main() began.
double sinceLaunchMs();
// A bare Qt window of the benchmarks' size: prints "first-frame-ms <since launch>" and
// "resident-mib <MiB>" on its first painted frame and quits. The floor the program's start figures
// are put beside.
int bareWindow(int argc, char** argv);
// The number after `key` in `output` ("key 12.5"), or -1.
double figureOf(const QString& output, const QString& key);
double median(std::vector<double> values);
// "load 1.2 3.4 5.6" from /proc/loadavg.
QString machineLoad();

} // namespace zelvo::bench
