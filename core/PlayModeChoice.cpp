/*
 * Turns a play mode into a press of its skin button: SetDown moves the button first, then the
 * form's click handler is called directly, so both steps are needed for button and mode to agree.
 */
#include "core/PlayModeChoice.h"

#include "base/PlayMode.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"

void ChoosePlayMode(TMainForm& main, uint8_t mode) {
    switch (mode) {
    case pmRepeatAll:
        main.RepAllBtn->SetDown(true);
        main.RepAllBtnClick();
        break;
    case pmRepeatGroup:
        main.RepDiskBtn->SetDown(true);
        main.RepDiskBtnClick();
        break;
    case pmRepeatCurrent:
        main.RepeatBtn->SetDown(true);
        main.RepeatBtnClick();
        break;
    case pmRandom:
        main.RndBtn->SetDown(true);
        main.RndBtnClick();
        break;
    default:
        break; // an unknown mode leaves the mode as it is
    }
}
