/* A check counter for the Windows test programs, usable from C and C++: no test
 * framework is built for MinGW here. Failed checks print their place and condition;
 * CheckSummary prints the count and gives the program's exit code. */
#pragma once

#include <stdio.h>

static int gChecksRun = 0;
static int gChecksFailed = 0;

static inline int CheckAt(int ok, const char* condition, const char* file, int line) {
    ++gChecksRun;
    if (!ok) {
        ++gChecksFailed;
        printf("FAIL %s:%d: %s\n", file, line, condition);
        fflush(stdout);
    }
    return ok;
}

/* Evaluates to the condition's truth, so a caller can stop where going on makes no sense. */
#define CHECK(condition) CheckAt((condition) ? 1 : 0, #condition, __FILE__, __LINE__)

static inline int CheckSummary(const char* program) {
    printf("%s: %d checks, %d failed\n", program, gChecksRun, gChecksFailed);
    return gChecksFailed == 0 && gChecksRun > 0 ? 0 : 1;
}
