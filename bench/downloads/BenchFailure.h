#pragma once

#include <QString>
#include <stdexcept>

// The benchmark cannot go on. Thrown rather than aborting, so that its server process and its
// temporary files are cleaned up on the way out.
class BenchFailure : public std::runtime_error {
public:
    explicit BenchFailure(const QString& what) : std::runtime_error(what.toStdString()) {}
};
