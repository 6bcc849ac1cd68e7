#pragma once

#include <QWidget>

namespace zelvo {

// The desktop main window's page.
class MainPageMacos : public QWidget {
    Q_OBJECT
public:
    explicit MainPageMacos(QWidget* parent = nullptr);
};

} // namespace zelvo
