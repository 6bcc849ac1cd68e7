/*
 * Checks how flat buttons repaint under the pointer, with hover simulated by setHovered instead of
 * a real pointer. hoverKeepsTheIconReadable puts an IconButton on a page painted either with the
 * whole theme palette or the default palette with only its window colour changed, and requires the
 * hovered icon to keep a contrast ratio of at least 3 against the hover background and the shot to
 * return exactly to rest afterwards. controlsButtonsWashOnHover builds the toolbar's buttons and a
 * reader bookmark row in either look, chosen through a ButtonHost column, and requires hover to
 * change lightness a little but less than 60. The contrast helpers use relative luminance, and
 * iconContrast picks icon pixels from the resting shot so the same pixels are measured in the
 * hovered one.
 */
#include "AwaitTask.h"
#include "TestPlatform.h"
#include "kit/IconButton.h"
#include "kit/Toolbar.h"
#include "reader/ListItemReader.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/Theme.h"

#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace zelvo;

namespace {

// Each 0 to 1 channel is linearised and the three are weighted, so white gives 1 and black gives
// 0.
double relativeLuminance(QColor colour) {
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrastRatio(QColor first, QColor second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The ratio runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// How far the icon stands out of the background in the shot: the best contrast, over the pixels
// where the icon stood out of the resting shot's background, of the shot's pixel with it.
double iconContrast(const QImage& shot, QColor background, const QImage& atRest,
                    QColor restBackground) {
    // Starting at 1, the ratio of a colour with itself, a shot with no icon pixels returns 1 and
    // fails the callers' checks against 3.
    double best = 1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // Icon pixels are chosen from the resting shot, so the loop reads atRest at the shot's
            // coordinates and the two images must be the same size.
            if (contrastRatio(atRest.pixelColor(x, y), restBackground) < 3)
                continue;
            best = std::max(best, contrastRatio(shot.pixelColor(x, y), background));
        }
    }
    return best;
}

void setHovered(QWidget* widget, bool hovered) {
    // The attribute makes underMouse() report the hover while painting; the Enter or Leave event
    // lets the widget react as to a real pointer.
    widget->setAttribute(Qt::WA_UnderMouse, hovered);
    QEvent event(hovered ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

// The most any pixel's lightness moved between the two shots.
int largestLightnessChange(const QImage& before, const QImage& after) {
    // Lightness is on QColor's 0 to 255 scale, so the result is in that range too; sizes are taken
    // from before.
    int largest = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x)
            largest = std::max(largest, std::abs(before.pixelColor(x, y).lightness() -
                                                 after.pixelColor(x, y).lightness()));
    }
    return largest;
}

void useLook(bool dark) {
    PreferencesStore* store = testing::await(PreferencesStore::obtain());
    // The theme is written and awaited, then the notifier reloads it, so controls built afterwards
    // are in the chosen look.
    QVERIFY(testing::await(store->setAndWait(QStringLiteral("theme"), dark)));
    testing::await(AppSettingsNotifier::instance().loadFromPrefs());
    QCOMPARE(AppSettingsNotifier::instance().isDark(), dark);
}

// A window that shows one control holding a flat button, and that button.
struct HostedButton {
    std::unique_ptr<QWidget> window;
    QAbstractButton* button = nullptr;
};
using ButtonHost = std::function<QAbstractButton*(QWidget* window)>;

QAbstractButton* toolbarTheme(QWidget* window) {
    // The toolbar gets the window as parent, so the window owns it; only its theme button is
    // returned.
    return (new Toolbar({}, Preferences::instance(), nullptr, window))->themeButton();
}

QAbstractButton* toolbarLanguage(QWidget* window) {
    return (new Toolbar({}, Preferences::instance(), nullptr, window))->languageChip();
}

QAbstractButton* readerDelete(QWidget* window) {
    const BookPlace bookmark{QStringLiteral("Bookmark"), QStringLiteral("0"), QStringLiteral("4")};
    auto* row = new ListItemReader(
        bookmark, false, AppSettingsNotifier::instance().isDark(), [] {}, [] {}, window);
    return row->deleteButton();
}

// With ZELVO_SCREENSHOT_DIR set, the window is saved there as a PNG to be looked at.
void saveForLooking(QWidget& window) {
    const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString name =
        QStringLiteral("hover-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(window.grab().save(QDir(folder).filePath(name)));
}

} // namespace

// Lets a ButtonHost be a QTest data column.
Q_DECLARE_METATYPE(ButtonHost)

// The flat icon buttons on a page of either look, at rest and under the pointer.
class TestIconButton : public QObject {
    Q_OBJECT

    struct Page {
        std::unique_ptr<QWidget> window;
        IconButton* button = nullptr;
    };

    // The button on a page painted like the application's root view in the look; a page that
    // only recolours its own background keeps the rest of the default palette.
    static Page pageWith(const Theme& theme, bool ownPaletteOnly, QColor tint) {
        Page page;
        page.window = std::make_unique<QWidget>();
        // With ownPaletteOnly the default palette is kept and only its window colour is set to the
        // look's page background.
        QPalette colours = ownPaletteOnly ? QPalette() : theme.palette();
        colours.setColor(QPalette::Window, theme.pageBackground);
        page.window->setPalette(colours);
        // Fills the window with that colour, so the button is seen against the page background.
        page.window->setAutoFillBackground(true);
        auto* row = new QHBoxLayout(page.window.get());
        page.button = new IconButton("common.back", 24, page.window.get());
        page.button->showIcon(QStringLiteral("assets/icons/arrow-left.svg"), tint);
        row->addWidget(page.button);
        page.window->show();
        return page;
    }

    static QImage shotOf(const Page& page) {
        // Pending repaints, such as one after a hover change, are handled before grabbing.
        QCoreApplication::processEvents();
        // Only the button's rectangle is grabbed, so both shots cover the same pixels.
        return page.window->grab(page.button->geometry()).toImage();
    }

private Q_SLOTS:
    void hoverKeepsTheIconReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("ownPaletteOnly");
        QTest::newRow("dark-root-palette") << true << false;
        QTest::newRow("dark-page-palette") << true << true;
        QTest::newRow("light-root-palette") << false << false;
        QTest::newRow("light-page-palette") << false << true;
    }
    void hoverKeepsTheIconReadable() {
        QFETCH(bool, dark);
        QFETCH(bool, ownPaletteOnly);
        const Theme theme = dark ? Theme::darkTheme() : Theme::light();
        const QColor tint = dark ? Colors::textColorDarkNight : Colors::textColorDark;
        const Page page = pageWith(theme, ownPaletteOnly, tint);
        QVERIFY(QTest::qWaitForWindowExposed(page.window.get()));

        const QImage atRest = shotOf(page);
        setHovered(page.button, true);
        const QImage hovered = shotOf(page);
        // The shots must match in size for iconContrast's pixel-by-pixel comparison.
        QCOMPARE(hovered.size(), atRest.size());

        // Beside the icon, inside the button: what the icon is seen against.
        const QPoint besideIcon(3, hovered.height() / 2);
        // Three pixels in from the button's left edge at half height, taken as the background the
        // icon is seen against.
        const QColor hoverBackground = hovered.pixelColor(besideIcon);
        // If this pixel is unchanged, hover painted nothing.
        QVERIFY2(hoverBackground != atRest.pixelColor(besideIcon), "hover shows nothing");
        const QColor restBackground = atRest.pixelColor(besideIcon);
        // The icon must already stand out at rest, or the hover check below would prove nothing.
        QVERIFY(iconContrast(atRest, restBackground, atRest, restBackground) >= 3);
        const double ratio = iconContrast(hovered, hoverBackground, atRest, restBackground);
        QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("icon on hover %1: contrast %2")
                                            .arg(hoverBackground.name())
                                            .arg(ratio)));

        setHovered(page.button, false);
        // Leaving must restore the resting pixels exactly.
        QCOMPARE(shotOf(page), atRest);
    }

    // The flat buttons of the application's controls, in the window of either look: under the
    // pointer a faint wash, never the style's own filled hover box.
    void controlsButtonsWashOnHover_data() {
        QTest::addColumn<ButtonHost>("host");
        QTest::addColumn<bool>("dark");
        // Three hosts times two looks give six rows, tagged like "toolbar-language-dark".
        const QList<QPair<const char*, ButtonHost>> hosts{{"toolbar-theme", toolbarTheme},
                                                          {"toolbar-language", toolbarLanguage},
                                                          {"reader-bookmark-delete", readerDelete}};
        for (const auto& [name, host] : hosts) {
            for (const bool dark : {false, true})
                QTest::addRow("%s-%s", name, dark ? "dark" : "light") << host << dark;
        }
    }
    void controlsButtonsWashOnHover() {
        QFETCH(ButtonHost, host);
        QFETCH(bool, dark);
        // Each row gets its own platform, held for the length of this test.
        testing::TestPlatform platform;
        useLook(dark);
        const Theme theme = dark ? Theme::darkTheme() : Theme::light();
        QWidget window;
        window.setPalette(theme.palette());
        window.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&window);
        QAbstractButton* button = host(&window);
        // A host returns a button inside its own control; that control goes into the layout,
        // unless the button sits directly in the window.
        column->addWidget(button->parentWidget() == &window ? button : button->parentWidget());
        window.resize(600, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(button->isVisible());
        const auto shot = [&] {
            QCoreApplication::processEvents();
            // The button's rectangle mapped into window coordinates, so a button inside a toolbar
            // is grabbed at its real place.
            return window.grab(QRect(button->mapTo(&window, QPoint()), button->size())).toImage();
        };

        const QImage atRest = shot();
        setHovered(button, true);
        const QImage hovered = shot();
        saveForLooking(window);
        const int change = largestLightnessChange(atRest, hovered);
        QVERIFY2(change > 0, "hover shows nothing");
        // A faint wash passes, for example a background going from lightness 240 to 225 gives 15,
        // while any pixel moving by 60 or more fails.
        QVERIFY2(change < 60,
                 qPrintable(QStringLiteral("hover changes lightness by %1").arg(change)));
        setHovered(button, false);
        // After the pointer leaves, the button must look exactly as at rest.
        QCOMPARE(shot(), atRest);
    }
};

QTEST_MAIN(TestIconButton)
#include "tst_icon_button.moc"
