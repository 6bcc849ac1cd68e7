#pragma once

#include <QWidget>

namespace zelvo {

class LeftPageMain;
class NavigationStack;
class ScreensMacos;

// The desktop main window's page: the left column of sections and the right pane, a navigation
// stack of its own (`navKey`) whose root page shows the current section.
class MainPageMacos : public QWidget {
    Q_OBJECT
public:
    // The root page of `windowStack`, the application window's navigation stack, over which the
    // reader, the player and the section's full texts open.
    explicit MainPageMacos(NavigationStack& windowStack);

    LeftPageMain* leftColumn() const { return left_; }
    NavigationStack* rightPane() const { return pane_; }
    ScreensMacos* screens() const { return screens_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Closes the top page pushed onto the right pane; a section's own page stays.
    void clearAction();

    LeftPageMain* left_;
    NavigationStack* pane_;
    ScreensMacos* screens_;
};

} // namespace zelvo
