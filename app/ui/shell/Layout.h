#pragma once

namespace zelvo {

// The layouts the root view can show: the desktop main window, or the compact (phone) main
// page with its bottom bar.
enum class Layout { desktop, compact };

} // namespace zelvo
