// A library with thread-local storage, loaded with dlopen, so that glibc gives its
// block to each thread from the heap on first use, as it does for Qt's JPEG reader's
// libjpeg in the panel.
#include <cstddef>

namespace {
// Its size puts the block in the same allocator class as the chunk the test prepares.
thread_local long tls_block[30];
}  // namespace

extern "C" __attribute__((visibility("default"))) void* TouchDynamicTls() {
    tls_block[0] += 1;
    return tls_block;
}
