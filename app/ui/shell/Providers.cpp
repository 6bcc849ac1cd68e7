/*
 * Resolves a holder by type. A holder already created or given by value is answered first;
 * otherwise the type's factory builds one and it is cached, so a factory runs at most once per
 * scope. A type with no factory answers null.
 */
#include "Providers.h"

namespace zelvo {

QObject* ProviderScope::lookupByType(std::type_index type) {
    if (auto found = created_.constFind(type); found != created_.constEnd())
        return found.value();
    const auto factory = factories_.constFind(type);
    if (factory == factories_.constEnd())
        return nullptr;
    QObject* holder = factory.value()();
    // A null result is cached too, so a later lookup of that type answers null without calling the
    // factory again.
    created_.insert(type, holder);
    return holder;
}

} // namespace zelvo
