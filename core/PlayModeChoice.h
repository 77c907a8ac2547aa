#pragma once
// The play mode chosen other than by its skin button (the menu, a saved
// state): the button goes down, the others of its group up, and the mode is
// taken as a click on the button takes it.
#include <cstdint>

class TMainForm;

void ChoosePlayMode(TMainForm& main, uint8_t mode);
