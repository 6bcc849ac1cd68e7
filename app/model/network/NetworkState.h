#pragma once

#include "records/BaseModel.h"

#include <optional>

namespace zelvo {

// The states of the catalogue synchronisation holder.
struct NetworkState {
    virtual ~NetworkState() = default;
};

// The media list of the synchronisation that produced the state; unset in the first state.
// Any two values compare equal, whatever they carry: listeners are told of the first
// completed synchronisation only and learn of later ones through the library's change signal.
struct NetworkInitial : NetworkState {
    NetworkInitial() = default;
    explicit NetworkInitial(std::optional<BaseModel> media) : model(std::move(media)) {}

    std::optional<BaseModel> model;

    bool operator==(const NetworkInitial&) const { return true; }
};

} // namespace zelvo
