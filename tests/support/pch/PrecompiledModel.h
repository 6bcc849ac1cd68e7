// The headers nearly every test parses, compiled once for all tests that do not use widgets.
// The task declaration comes first: it must precede QCoro's own (see TaskMustBeAwaited.h).
#include "../../../cmake/TaskMustBeAwaited.h"

#include <QCoroTask>
#include <QtConcurrent>
#include <QtCore>
#include <QtGui>
#include <QtNetwork>
