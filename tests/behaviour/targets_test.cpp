#include "behaviour/layout.h"
#include "behaviour/targets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace behaviourtesting {
namespace {

using behaviour::Zone;

// A window fitted to a screen: the scale at which its 725 x 533 layout pixels fit.
struct Screen
{
    const char* name;
    double width;
    double height;

    double scale() const { return std::min(width / 725.0, height / 533.0); }
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

std::string text(const Zone& zone)
{
    std::ostringstream out;
    out << "[" << zone.left << ", " << zone.top << " - " << zone.right << ", " << zone.bottom << "]";
    return out.str();
}

const Screen screens[] = {
    {"PhonePortrait390x844", 390, 844}, {"PhoneLandscape844x390", 844, 390}, {"Desktop1280x720", 1280, 720},
    {"Desktop1366x768", 1366, 768},     {"Desktop1920x1080", 1920, 1080},
};

Zone drawn(const behaviour::Control& row)
{
    return {row.place.left / 15.0, row.place.top / 15.0, (row.place.left + row.place.width) / 15.0,
            (row.place.top + row.place.height) / 15.0};
}

bool holds(const Zone& outer, const Zone& inner)
{
    constexpr double slack = 1e-9;
    return outer.left <= inner.left + slack && outer.top <= inner.top + slack &&
           outer.right >= inner.right - slack && outer.bottom >= inner.bottom - slack;
}

// Zones side by side may touch; zones of two rows keep a gap, as engines grow a zone to whole
// pixels where they take a pointer.
bool meet(const Zone& a, const Zone& b, double gap)
{
    constexpr double slack = 1e-9;
    return a.left < b.right - slack && b.left < a.right - slack && a.top < b.bottom + gap - slack &&
           b.top < a.bottom + gap - slack;
}

// A zone as its control is named in a failure.
struct Named
{
    std::string name;
    Zone zone;
    Zone drawing;
};

// Every zone a pointer can meet: a button's, a slider's arrows', and the part of its band
// between them, where its thumb's zone moves.
std::vector<Named> zonesOf(behaviour::Window window, double scale)
{
    std::vector<Named> zones;
    for (const behaviour::PointerTarget& target : behaviour::pointerTargets(window, scale)) {
        const Zone place = drawn(*behaviour::findControl(window, target.name));
        const std::string name(target.name);
        if (target.thumbWidth == 0) {
            zones.push_back({name, target.zone, place});
            continue;
        }
        const double arrow = behaviour::SliderArrowWidth;
        zones.push_back(
            {name + " lower arrow", target.lower, {place.left, place.top, place.left + arrow, place.bottom}});
        zones.push_back({name + " raise arrow",
                         target.raise,
                         {place.right - arrow, place.top, place.right, place.bottom}});
        zones.push_back({name + " track",
                         {target.lower.right, target.zone.top, target.raise.left, target.zone.bottom},
                         {place.left + arrow, place.top, place.right - arrow, place.bottom}});
        EXPECT_GE(target.thumbWidth * scale, behaviour::MinimumTarget) << name << ": the thumb's zone";
    }
    return zones;
}

class TargetTest : public ::testing::TestWithParam<Screen>
{
};

// At every screen size the window is made for, each arrow, thumb and button has a zone a
// fingertip is sure to hit: the drawing inside it, no side under the minimum, and no other
// control's zone over it.
TEST_P(TargetTest, EveryTargetHasAZoneOfItsOwnAtLeastTheMinimum)
{
    const double scale = GetParam().scale();
    const Zone window{0, 0, 725, 533};
    for (const behaviour::Window w : {behaviour::Window::Title, behaviour::Window::Simulation}) {
        const std::vector<Named> zones = zonesOf(w, scale);
        ASSERT_EQ(zones.size(), w == behaviour::Window::Title ? 2u : 3 * 7 + 3u);
        for (const Named& a : zones) {
            EXPECT_TRUE(holds(a.zone, a.drawing))
                << a.name << ": " << text(a.zone) << " leaves out " << text(a.drawing);
            EXPECT_TRUE(holds(window, a.zone)) << a.name << ": " << text(a.zone);
            EXPECT_GE(a.zone.width() * scale, behaviour::MinimumTarget - 1e-9)
                << a.name << ": " << text(a.zone);
            EXPECT_GE(a.zone.height() * scale, behaviour::MinimumTarget - 1e-9)
                << a.name << ": " << text(a.zone);
            for (const Named& b : zones) {
                if (&a == &b)
                    continue;
                EXPECT_FALSE(meet(a.zone, b.zone, behaviour::TargetGap / scale))
                    << a.name << " " << text(a.zone) << " meets " << b.name << " " << text(b.zone);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TargetTest, ::testing::ValuesIn(screens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

// Drawn large enough, a control is its own zone: nothing grows over the window around it.
TEST(TargetSizeTest, AWindowDrawnLargeKeepsEachZoneToItsDrawing)
{
    for (const behaviour::Window w : {behaviour::Window::Title, behaviour::Window::Simulation})
        for (const Named& each : zonesOf(w, 2.0))
            EXPECT_TRUE(holds(each.drawing, each.zone))
                << each.name << ": " << text(each.zone) << " beyond " << text(each.drawing);
}

} // namespace
} // namespace behaviourtesting
