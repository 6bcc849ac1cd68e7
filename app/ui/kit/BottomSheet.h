#pragma once

#include <QWidget>

class QScrollArea;

namespace zelvo {

class OverlayDialog;

// A card that rises from the bottom edge of the window over a dimmed backdrop, its top corners
// rounded. It is an overlay dialog: the focus stays inside it, Escape and a click on the backdrop
// close it, and a screen reader meets it as a dialog named by its title. Content taller than the
// window scrolls inside the card.
class BottomSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int cornerRadius = 16;
    // Wider windows centre the sheet at this width.
    static constexpr int widestSheet = 640;

    // Opens the content as a sheet over the window of the context widget; the sheet owns it.
    static OverlayDialog* open(QWidget* context, QWidget* content, const QString& title);
    // Opens the content as a sheet over the host widget alone (a page), which it hides and shows
    // with.
    static OverlayDialog* openOn(QWidget* host, QWidget* content, const QString& title);
    // The sheet's place in the window's area: the bottom edge, at most the area's height.
    static QRect atBottom(const QRect& area, const QSize& sheetSize);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BottomSheet(QWidget* content, const QString& title);

    QWidget* content_;
    QScrollArea* scroller_;
};

} // namespace zelvo
