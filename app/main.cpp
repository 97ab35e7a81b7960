#include <malloc.h>

#include <cstdio>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    // The GL driver allocates and frees around every draw; by default the C library hands the
    // freed top of the heap back to the kernel and takes it again next frame, about a hundred
    // system calls a frame. Keep up to 64 MB of freed memory for reuse instead.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    lk::app::Options options;
    std::string error;
    if (!lk::app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "latchkey: %s\n\n%s", error.c_str(), lk::app::UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(lk::app::UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("latchkey %s\n", LK_VERSION);
        return 0;
    }
    return lk::app::Run(options);
}
