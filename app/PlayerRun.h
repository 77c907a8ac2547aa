#pragma once
// The entry point: single instance, the windows, the message loop. Always 0.
int RunPlayer(int argc, char** argv);
