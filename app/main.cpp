// The player's entry point.
#include "app/PlayerWindows.h"

int main(int argc, char** argv) {
    return RunPlayer(argc, argv);
}
