// The player's entry point.
#include "app/PlayerRun.h"

#include <malloc.h>

int main(int argc, char** argv) {
    // The streaming threads allocate little and seldom at once; an arena of
    // their own each only keeps freed memory resident (about 1.5 MiB while
    // playing). Two arenas are plenty for a player.
    mallopt(M_ARENA_MAX, 2);
    return RunPlayer(argc, argv);
}
