#pragma once
// Set by a Stop that acted; while it is set the position tick ends the track
// at its end position. A press on the seek gauge clears it.
extern bool SegmentEndArmed;
