#pragma once

#include <QObject>

namespace zelvo {

// The option chosen in the only-Qavmirim dialog (`selected`): 1 (all books) when the
// application starts, then the last choice for the rest of the run. One per application object.
class QavmirimSwitchChoice : public QObject {
    Q_OBJECT
public:
    static constexpr int allBooks = 1;
    static constexpr int onlyQavmirim = 2;

    static QavmirimSwitchChoice& instance();

    int selected() const { return selected_; }
    void select(int option);

Q_SIGNALS:
    void selectedChanged(int option);

private:
    friend class AppContext;
    QavmirimSwitchChoice() = default;

    int selected_ = allBooks;
};

} // namespace zelvo
