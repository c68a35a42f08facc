// LeakSanitizer's exit check must survive a dynamic TLS block that starts 16 bytes into a
// page. The runtime of gcc 12 (and LLVM before 17) takes such a block for one of glibc
// 2.24 or older, reads the two words before it as the block's bounds, and its tracer dies
// on the garbage range: the test process fails after every test in it passed. Where the
// block lands depends on the heap's history, so suites that load a library with TLS (the
// panel's pictures bring libjpeg) failed on some machines only. This program puts the
// block there on purpose and exits; it passes when the sanitizer options of the suite
// keep the runtime off that path.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A freed chunk is handed out again at once, and every chunk of the block's size class
// has the 16-byte header, so one chunk of the class starts 16 bytes into a page.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0:max_redzone=16";
}

namespace {
constexpr std::size_t kBlockBytes = 30 * sizeof(long);
constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kOldGlibcHeader = 16;
void* held[kPage / 16];  // reachable, so no leak is reported for the chunks passed over
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* chunk = nullptr;
    for (void*& slot : held) {
        void* p = std::malloc(kBlockBytes);
        if (reinterpret_cast<std::uintptr_t>(p) % kPage == kOldGlibcHeader) {
            chunk = p;
            break;
        }
        slot = p;
    }
    if (chunk == nullptr) {
        std::fprintf(stderr, "no chunk of %zu bytes starts 16 bytes into a page\n", kBlockBytes);
        return 2;
    }
    std::free(chunk);  // the next allocation of the class, the TLS block, takes it

    void* library = dlopen(argv[1], RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto touch = reinterpret_cast<void* (*)()>(dlsym(library, "TouchDynamicTls"));
    if (touch == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    void* block = touch();
    if (block != chunk) {
        std::fprintf(stderr, "the TLS block went to %p, not to the prepared chunk %p\n", block, chunk);
        return 2;
    }
    std::printf("dynamic TLS block at %p, 16 bytes into its page\n", block);
    return 0;  // LeakSanitizer's check runs after this
}
