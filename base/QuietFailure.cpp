/*
 * Prints a failure unless the Tell before brought one too.
 */
#include "base/QuietFailure.h"

#include <cstdio>

void TQuietFailure::Tell(const std::string& failure) {
    if (!failure.empty() && !Told_)
        std::fprintf(stderr, "mp3player: %s\n", failure.c_str());
    Told_ = !failure.empty();
}
