/*
 * Feeds a row of write outcomes to one TQuietFailure while stderr is captured, and compares the
 * whole text shown. An empty outcome stands for a write that succeeded.
 */
#include "base/QuietFailure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the error output shows for each write's outcome in turn.
std::string Told(const std::vector<std::string>& outcomes) {
    TQuietFailure failure;
    testing::internal::CaptureStderr();
    for (const std::string& outcome : outcomes)
        failure.Tell(outcome);
    return testing::internal::GetCapturedStderr();
}

TEST(QuietFailure, AFailureIsToldOnceUntilAWriteSucceeds) {
    struct TCase {
        std::vector<std::string> Outcomes;
        std::string Shown;
    };
    // In the second row "read-only" stays silent although its text is new: only a success, as in
    // the third row, lets the next failure speak.
    const TCase cases[] = {
        {{"", ""}, ""},
        {{"disk full", "disk full", "read-only"}, "mp3player: disk full\n"},
        {{"disk full", "", "disk full"}, "mp3player: disk full\nmp3player: disk full\n"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Told(c.Outcomes), c.Shown) << c.Outcomes.size() << " writes";
}

} // namespace
