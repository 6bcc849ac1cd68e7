#pragma once

#include <QWidget>

namespace zelvo {

// An audiobook's cover from the image cache, fitted into the view and centred; the audiobook
// placeholder while it loads, an error icon when it cannot be loaded.
class CoverView : public QWidget {
    Q_OBJECT
public:
    explicit CoverView(QString address, QWidget* parent = nullptr);

    void setAddress(const QString& address);
    bool showsError() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString address_;
};

} // namespace zelvo
