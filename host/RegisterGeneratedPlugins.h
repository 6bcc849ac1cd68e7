#pragma once

class QWidget;

namespace zelvo::host {

// Registers the platform services the application uses, in their fixed order, for the window
// that holds the application.
void RegisterGeneratedPlugins(QWidget& window);

} // namespace zelvo::host
