#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

namespace zelvo {

class AaWidget;
class OverlayDialog;
class PageControlBloc;
class TextSizeSlider;

// The reading settings popup of the reader: the text size and the page colour. It works on the
// reader's own state holder and follows every state it emits.
class ReadingModeChangingDialogContent : public QFrame {
    Q_OBJECT
public:
    static constexpr int popupWidth = 281;

    // Opens the popup over the reader, towards its upper right; a click outside closes it.
    static OverlayDialog* show(QWidget* context, PageControlBloc* bloc);

    explicit ReadingModeChangingDialogContent(PageControlBloc* bloc, QWidget* parent = nullptr);

    TextSizeSlider* slider() const { return slider_; }
    const QList<AaWidget*>& swatches() const { return swatches_; }
    QSize sizeHint() const override;

private:
    void refresh();
    void chooseColour(int index);

    QPointer<PageControlBloc> bloc_;
    TextSizeSlider* slider_;
    QList<AaWidget*> swatches_;
};

} // namespace zelvo
