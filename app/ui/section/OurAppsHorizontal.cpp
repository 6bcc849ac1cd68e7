/*
 * Lays out a fixed row of app tiles, each a push button that opens a link in the browser. ourApps
 * supplies the tile descriptions, and the constructor turns each one into a tile through makeTile,
 * which also records it in tiles_. A click starts openLink detached, with a log line and a
 * translated failure message. A tile with an image shows only the picture; the tile without one
 * shows its translated name as text, with a border.
 */
#include "OurAppsHorizontal.h"

#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "kit/AssetIcons.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "platform/BrowserPlugin.h"
#include "section/SectionLogging.h"
#include "settings/BuildSettings.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>

namespace zelvo {

namespace {

// The link is taken by value so it stays alive across the co_await. Failure is reported by
// throwing, both when no browser plugin is found and when the plugin reports that it did not open
// the address.
QCoro::Task<> openLink(QString link) {
    auto* browser = findPlugin<platform::BrowserPlugin>();
    bool opened = false;
    if (browser)
        opened = co_await browser->openUrl(QUrl(link));
    if (!opened)
        throw std::runtime_error(
            QStringLiteral("the browser did not open %1").arg(link).toStdString());
}

} // namespace

// All three tiles point at the same download page; the last has no image, so it becomes a text
// tile.
QList<OurApp> OurAppsHorizontal::ourApps() {
    const QString page = BuildSettings::appDownloadPage();
    return {
        {QStringLiteral("assets/images/app_audio.svg"), "qavmirim.app_audio", page},
        {QStringLiteral("assets/images/app_kids.svg"), "qavmirim.app_kids", page},
        {std::nullopt, "shop.all", page},
    };
}

OurAppsHorizontal::OurAppsHorizontal(QWidget* parent) : QWidget(parent) {
    // 200 leaves room for a 184-pixel tile plus the 8-pixel top and bottom margins: 184 + 8 + 8 =
    // 200.
    setFixedHeight(200);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(32, 8, 32, 8);
    row->setSpacing(16);
    for (const OurApp& app : ourApps())
        row->addWidget(makeTile(app));
    row->addStretch(1);
}

QPushButton* OurAppsHorizontal::makeTile(const OurApp& app) {
    auto* tile = new QPushButton(this);
    tile->setObjectName(QStringLiteral("appTile"));
    tile->setFixedSize(tileSize, tileSize);
    tile->setCursor(Qt::PointingHandCursor);
    // Only the imageless tile shows its name as button text; the others use it just for the
    // tooltip and the screen reader.
    const bool named = !app.image;
    followLanguage(tile, [tile, key = app.nameKey, named] {
        tile->setAccessibleName(qtTrId(key));
        tile->setToolTip(qtTrId(key));
        if (named)
            tile->setText(qtTrId(key));
    });
    // Both style variants end with this rule, so every tile draws a focus ring in the accent
    // colour.
    const QString focusRing = QStringLiteral("#appTile:focus { border: 2px solid %1; }")
                                  .arg(cssColor(Colors::primaryColor));
    if (app.image) {
        tile->setIcon(QIcon(AssetIcons::resourcePath(*app.image)));
        tile->setIconSize(QSize(tileSize, tileSize));
        tile->setStyleSheet(
            QStringLiteral("#appTile { border: none; border-radius: 15px; padding: 0; }") +
            focusRing);
    } else {
        tile->setStyleSheet(QStringLiteral("#appTile { border: 1px solid %1; border-radius: 15px;"
                                           " color: %2; font-size: 18px; font-weight: bold;"
                                           " background: transparent; }")
                                .arg(cssColor(Colors::greyColor), cssColor(Colors::primaryColor)) +
                            focusRing);
    }
    // The link is copied into the lambda, so the click does not depend on the app record outliving
    // the tile.
    connect(tile, &QPushButton::clicked, this, [link = app.link] {
        startDetached(openLink(link), {logSection(), QStringLiteral("Opening ") + link,
                                       qtTrId("qavmirim.link_failed")});
    });
    tiles_.append(tile);
    return tile;
}

} // namespace zelvo
