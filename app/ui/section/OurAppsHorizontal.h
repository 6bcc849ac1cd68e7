#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;

namespace zelvo {

// One tile of the apps strip: its picture (none for the "all" tile), the name a screen reader
// says, and the address it opens.
struct OurApp {
    std::optional<QString> image;
    const char* nameKey;
    QString link;
};

// The maker's other applications in a row 200 high; every tile opens the publisher's
// application download page in the browser.
class OurAppsHorizontal : public QWidget {
    Q_OBJECT
public:
    static constexpr int tileSize = 184;

    explicit OurAppsHorizontal(QWidget* parent = nullptr);

    // `_ourapps`: the three tiles in order.
    static QList<OurApp> ourApps();
    QList<QPushButton*> tiles() const { return tiles_; }

private:
    QPushButton* makeTile(const OurApp& app);

    QList<QPushButton*> tiles_;
};

} // namespace zelvo
