#pragma once

#include <QWidget>

namespace zelvo {

// The product's mark and name at the top of the left column; not a control.
class LogoName : public QWidget {
    Q_OBJECT
public:
    static QString productName() { return QStringLiteral("Zelvo eBook"); }
    explicit LogoName(QWidget* parent = nullptr);
};

} // namespace zelvo
