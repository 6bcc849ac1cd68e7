#pragma once

namespace zelvo {

// Whether the reader's page area was last tapped open or closed. Carries no data: the reader
// redraws from its state holder whenever a new state is emitted.
enum class PageState { PageClosedState, PageOpenedState };

} // namespace zelvo
