#pragma once

#include <QCoroTask>

namespace zelvo {

// The application's entry: brings it up in its fixed order and shows the root view.
QCoro::Task<> main();

} // namespace zelvo
