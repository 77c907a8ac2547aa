// The player's entry point.
#include "core/PlayerWindows.h"

int main(int argc, char** argv) {
    return RunPlayer(argc, argv);
}
