#include "ShopRuns.h"

#include "catalogue/BookListModel.h"
#include "catalogue/ListPage.h"
#include "kit/CardGrid.h"
#include "kit/ImageCache.h"
#include "navigation/NavBarCubit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>

namespace zelvo::bench {

double statusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() /
                   1024.0;
    }
    return -1;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

ListPage* shownShop(QWidget& window) {
    for (ListPage* page : window.findChildren<ListPage*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

bool coversInViewArrived(ListPage* page) {
    CardGrid* grid = page->grid();
    const QRect view = grid->viewport()->rect();
    for (int row = 0; row < page->model()->rowCount(); ++row) {
        const QRect card = grid->visualRect(page->model()->index(row, 0));
        if (card.top() > view.bottom())
            break;
        if (!card.intersects(view))
            continue;
        const QString address = page->model()->itemAt(row).image.value_or(QString());
        if (!ImageCache::instance().isSettled(address))
            return false;
    }
    return true;
}

ListPage* openShopUntilPainted(QWidget& window) {
    if (!waitUntil(
            [&] { return window.findChild<QWidget*>(QStringLiteral("screensMacos")) != nullptr; }))
        qFatal("the main page was not built");
    NavBarCubit::instance().emitState(NavBarState::shop());
    ListPage* page = nullptr;
    if (!waitUntil([&] {
            page = shownShop(window);
            return page && page->model()->rowCount() > 0;
        }))
        qFatal("the shop page showed no cards in time");
    page->grid()->viewport()->repaint();
    return page;
}

ListPage* openShop(QWidget& window) {
    ListPage* page = openShopUntilPainted(window);
    if (!waitUntil([&] { return page->hasAnswer() && coversInViewArrived(page); }))
        qFatal("the shop page did not show its list and covers in time");
    return page;
}

void runChild(const QStringList& arguments, const QString& data, const QString& apiHost) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELVO_DATA_DIR"), data + QStringLiteral("/app"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), data + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : {"ZELVO_API_HOST", "ZELVO_SITE_HOST", "ZELVO_BOT_API_HOST"})
        environment.insert(QString::fromLatin1(name), apiHost);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    loop.exec();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        std::fprintf(stderr, "%s failed\n", qPrintable(arguments.join(u' ')));
}

} // namespace zelvo::bench
