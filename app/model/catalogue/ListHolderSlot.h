#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <typeindex>

namespace zelvo {

// Keeps the state holder of the page shown at one place: asking again for a holder of the same
// kind gives the kept one (so a redraw keeps the search, filters and order, and pages of the same
// kind share it); asking for another kind drops the kept holder and makes a new one.
class ListHolderSlot {
public:
    template <class Holder> Holder* obtain(const std::function<std::unique_ptr<Holder>()>& make) {
        const std::type_index kind(typeid(Holder));
        if (!holder_ || kind_ != kind) {
            holder_.reset();
            holder_ = make();
            kind_ = kind;
        }
        return static_cast<Holder*>(holder_.get());
    }
    // Drops the kept holder (a page without one is shown).
    void clear() { holder_.reset(); }
    QObject* current() const { return holder_.get(); }

private:
    std::unique_ptr<QObject> holder_;
    std::type_index kind_{typeid(void)};
};

} // namespace zelvo
