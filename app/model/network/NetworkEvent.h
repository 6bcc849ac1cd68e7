#pragma once

namespace zelvo {

// The events of the catalogue synchronisation holder.
struct NetworkEvent {
    virtual ~NetworkEvent() = default;
};

// Asks for one full synchronisation.
struct GetAll : NetworkEvent {};

} // namespace zelvo
