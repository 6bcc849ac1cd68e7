// Included before every source file of the project (see the top-level CMakeLists.txt).
//
// A QCoro task that is called and dropped runs unobserved: its failure vanishes. Declaring the
// task type [[nodiscard]] before QCoro defines it makes every dropped task a compile error
// (with -Werror=unused-result); a task meant to run on by itself goes through startDetached.
#pragma once

#ifdef __cplusplus
namespace QCoro {
template <typename T> class [[nodiscard]] Task;
}
#endif
