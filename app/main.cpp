#include <cstdio>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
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
