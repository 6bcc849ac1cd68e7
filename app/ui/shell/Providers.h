#pragma once

#include <QHash>
#include <QObject>
#include <QWidget>
#include <functional>
#include <typeindex>

namespace zelvo {

// A widget that gives state holders to every screen below it. Each holder is created by its
// factory the first time a screen looks it up, owned by the scope and kept for its life.
class ProviderScope {
public:
    virtual ~ProviderScope() = default;

    template <class Holder> Holder* lookup() {
        return static_cast<Holder*>(lookupByType(std::type_index(typeid(Holder))));
    }

protected:
    template <class Holder> void provide(std::function<Holder*()> create) {
        factories_.insert(std::type_index(typeid(Holder)), [create] { return create(); });
    }
    template <class Holder> void provideValue(Holder* holder) {
        created_.insert(std::type_index(typeid(Holder)), holder);
    }

private:
    QObject* lookupByType(std::type_index type);

    QHash<std::type_index, std::function<QObject*()>> factories_;
    QHash<std::type_index, QObject*> created_;
};

// The holder of the given type from the nearest scope above (or at) the widget, or null.
template <class Holder> Holder* read(const QWidget* context) {
    for (auto* widget = const_cast<QWidget*>(context); widget; widget = widget->parentWidget()) {
        if (auto* scope = dynamic_cast<ProviderScope*>(widget)) {
            if (auto* holder = scope->lookup<Holder>())
                return holder;
        }
    }
    return nullptr;
}

} // namespace zelvo
