#include "tests/support/MemoryChecker.h"

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define TELVANE_VALGRIND_CLIENT 1
#endif

namespace telvane::testing {

bool UnderValgrind() {
#ifdef TELVANE_VALGRIND_CLIENT
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;  // the header comes with valgrind: without it, valgrind is not installed
#endif
}

}  // namespace telvane::testing
