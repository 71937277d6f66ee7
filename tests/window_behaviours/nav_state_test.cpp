// The enabled states of a navigation set.

#include "window_behaviours/nav_state.h"

#include "platform/forms/speed_button.h"

#include <gtest/gtest.h>

namespace {

// One state and the enabled flags it must leave on the four buttons; `name` becomes the suffix of
// the test's name.
struct NavCase {
    const char* name;
    TNavState state;
    bool first, prior, next, last; // enabled afterwards
};

class NavStates : public testing::TestWithParam<NavCase> {};

TEST_P(NavStates, EnablesTheButtonsOfTheState)
{
    // From every starting state: all on, all off, and the state's opposite.
    const std::initializer_list<std::array<bool, 4>> starts{
        {true, true, true, true},
        {false, false, false, false},
        {!GetParam().first, !GetParam().prior, !GetParam().next, !GetParam().last}};
    // The buttons are made anew for each start, so nothing carries over from the round before. For
    // AtFirst the opposite start is on, on, off, off, so a call that left even one button
    // untouched would fail there.
    for (const auto& start : starts) {
        TSpeedButton first, prior, next, last;
        first.SetEnabled(start[0]);
        prior.SetEnabled(start[1]);
        next.SetEnabled(start[2]);
        last.SetEnabled(start[3]);
        ApplyNavState(GetParam().state, &first, &prior, &next, &last);
        EXPECT_EQ(first.Enabled(), GetParam().first);
        EXPECT_EQ(prior.Enabled(), GetParam().prior);
        EXPECT_EQ(next.Enabled(), GetParam().next);
        EXPECT_EQ(last.Enabled(), GetParam().last);
    }
}

// For InBetween the opposite start is all off, the same as the second one, so that case simply
// runs it twice.
INSTANTIATE_TEST_SUITE_P(States, NavStates,
                         testing::Values(NavCase{"AtFirst", AtFirst, false, false, true, true},
                                         NavCase{"AtLast", AtLast, true, true, false, false},
                                         NavCase{"InBetween", InBetween, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
