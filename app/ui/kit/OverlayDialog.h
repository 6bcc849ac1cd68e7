#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace zelvo {

// A dialog or popup laid over the whole application window: a barrier covers the window and a
// click on it (outside the content) closes the dialog, as does Escape. It opens with the focus on
// the content's first field or, without one, its default button (else its first control). Tab
// and Backtab cycle through the content's controls top to bottom as they are seen and never
// leave it; Return presses the focused button. A screen reader meets it as a dialog named by
// the content's accessible name. The content is placed by the given rule each time the window
// changes size.
class OverlayDialog : public QWidget {
    Q_OBJECT
public:
    // Where the content goes, given the window's area and the content's preferred size.
    using Placement = std::function<QRect(const QRect& area, const QSize& contentSize)>;

    // Opens the content over the window of the context widget; the dialog owns the content.
    static OverlayDialog* open(QWidget* context, QWidget* content, Placement placement,
                               const QColor& barrier = Qt::transparent);
    // Opens the content over the host widget alone (a page of a navigation stack): it hides while
    // another page covers the host and shows again with it.
    static OverlayDialog* openOn(QWidget* host, QWidget* content, Placement placement,
                                 const QColor& barrier = Qt::transparent);
    // The dialogs open over the window of the widget, the top one last.
    static QList<OverlayDialog*> openOver(const QWidget* context);
    // Closes the dialog that holds the widget, if any.
    static void closeEnclosing(const QWidget* context);

    QWidget* content() const { return content_; }
    void dismiss();

    // Centres the content in the area.
    static QRect centred(const QRect& area, const QSize& contentSize);

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    OverlayDialog(QWidget* host, QWidget* content, Placement placement, const QColor& barrier);
    void fitToHost();
    void focusFirstControl();
    // The content's controls that Tab reaches, top to bottom and left to right.
    QList<QWidget*> tabStops() const;
    void restoreFocus();

    QWidget* content_;
    Placement placement_;
    QColor barrier_;
    QPointer<QWidget> previousFocus_;
    bool dismissed_ = false;
};

} // namespace zelvo
