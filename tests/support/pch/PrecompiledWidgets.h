// The headers nearly every test of screens parses, compiled once for all of them.
#include "PrecompiledModel.h"

#include <QtWidgets>
