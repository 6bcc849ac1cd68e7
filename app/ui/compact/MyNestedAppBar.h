#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractScrollArea;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zelvo {

class IconButton;
class NavigationStack;

// The frame of a compact page: a title bar that collapses from 100 to 56 high as the content
// scrolls (the title at its lower left, the actions at its lower right), the content under it
// (a body, or a scrolled column of children) and, if given, a view laid over the bottom edge.
// A page pushed on a navigation stack gets a back arrow, and Escape goes back.
class MyNestedAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int expandedHeight = 100;
    static constexpr int collapsedHeight = 56;

    explicit MyNestedAppBar(QWidget* parent);

    // The title as a text id, translated again when the language changes.
    void setTitleKey(const char* key);
    // A title from outside (a name), shown as plain text.
    void setTitleText(const QString& text);
    QString title() const;
    void addAction(QWidget* action);
    // An icon action named by a text id.
    IconButton* addIconAction(const char* nameKey, const QString& asset,
                              std::function<void()> tapped);
    // The content; the bar collapses as a scrolled body scrolls.
    void setBody(QWidget* body);
    // The bar collapses as this area, somewhere in the body, scrolls.
    void collapseWhileScrolling(QAbstractScrollArea* area);
    // A child appended to the scrolled column (used when no body is set).
    void addChild(QWidget* child);
    void setBottom(QWidget* bottom);
    // Escape closes this page on the stack, and with `arrow` a back arrow does too.
    void setBackTo(NavigationStack* stack, bool arrow = true);
    int barHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void collapseTo(int offset);
    void placeBottom();
    void applyLook();

    QWidget* bar_;
    QLabel* title_;
    QHBoxLayout* actions_;
    QVBoxLayout* layout_;
    QScrollArea* column_ = nullptr;
    QVBoxLayout* children_ = nullptr;
    QWidget* body_ = nullptr;
    QPointer<QWidget> bottom_;
    QPointer<NavigationStack> backTo_;
    const char* titleKey_ = nullptr;
    bool lowBar_ = false;
};

} // namespace zelvo
