/*
 * Checks what the simulation window writes in its numbered text boxes: boxes 1 to 7 follow the
 * slider of the same number and box 8 shows the simulated time. The two tables each feed one
 * parameterised test, whose fixture builds the program with the row's decimal mark and opens the
 * window before the body drives the fake. The remaining tests share one window across several
 * starts and check when box 8 must keep its old text.
 */
#include "programtesting.h"

namespace behaviourtesting {
namespace {

// The group mark is whichever of comma and point the decimal mark leaves free, so the two never
// coincide.
platform::NumberMarks marksWith(const char* decimal)
{
    return {.decimal = decimal, .group = std::string(decimal) == "," ? "." : ","};
}

struct SliderBox
{
    // Becomes part of the GoogleTest test name, so it must be unique within its table and hold
    // only letters, digits or underscores.
    const char* name;
    int slider;
    int value; // as moved to; the slider clamps it to its range
    const char* decimal;
    const char* text;
};

// Rows print as their names in failure messages.
void PrintTo(const SliderBox& row, std::ostream* out)
{
    *out << row.name;
}

// Sliders 1 and 2 show their value as it is; 3 to 7 show a tenth of it, with a decimal only when
// one is left over: 25 gives 2.5, 100 gives 10.
const SliderBox sliderBoxes[] = {
    {"PositionAtItsLowEnd", 1, -100, ".", "-100"},
    {"PositionNegative", 1, -5, ".", "-5"},
    {"PositionPositive", 2, 57, ".", "57"},
    {"PositionAtItsHighEnd", 2, 100, ".", "100"},
    {"PositionTakesNoDecimalMark", 1, -57, ",", "-57"},
    {"VelocityWithATenth", 3, 25, ".", "2.5"},
    {"VelocityAtItsLowEndIsWhole", 3, -100, ".", "-10"},
    {"VelocityOneStepAboveItsLowEnd", 3, -99, ".", "-9.9"},
    {"NegativeTenthKeepsItsLeadingZero", 4, -7, ".", "-0.7"},
    {"VelocityBackAtZeroHasNoDecimal", 4, 0, ".", "0"},
    {"StartTimeOneStepAboveZero", 5, 1, ".", "0.1"},
    {"StartTimeAtItsHighEnd", 6, 100, ".", "10"},
    {"FinalTimeWhole", 7, 30, ".", "3"},
    {"FinalTimeWithATenth", 7, 2, ".", "0.2"},
    {"TenthWithADecimalComma", 3, 25, ",", "2,5"},
    {"SmallTenthWithADecimalComma", 5, 1, ",", "0,1"},
    {"NegativeTenthWithADecimalComma", 4, -7, ",", "-0,7"},
    {"WholeTenthsTakeNoDecimalComma", 7, 100, ",", "10"},
    {"PastTheHighEndClampsToIt", 3, 150, ".", "10"},
    {"PastTheLowEndClampsToIt", 5, -3, ".", "0"},
};

class SliderBoxTest : public ProgramTest, public ::testing::WithParamInterface<SliderBox>
{
public:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
    // used here.
    SliderBoxTest() : ProgramTest(marksWith(GetParam().decimal)) {}
    void SetUp() override { openSimulation(); }
};

// Each slider's change writes its own box, and only that one.
TEST_P(SliderBoxTest, BoxShowsTheCommittedValue)
{
    const SliderBox& row = GetParam();
    const behaviour::SliderRange& range = behaviour::sliderRange(row.slider);
    // Away first, so that every row is a change and a return to 0 shows its form.
    fake.moveSlider(row.slider, row.value > range.minimum ? range.minimum : range.maximum);
    // Forgets the calls of the move away, so the exact comparison below sees one read and one
    // write.
    fake.clearCalls();
    fake.moveSlider(row.slider, row.value);

    EXPECT_EQ(fake.boxText(row.slider), row.text);
    const std::vector<std::string> written = {"read HScroll" + std::to_string(row.slider),
                                              "Text" + std::to_string(row.slider) + " = " + row.text};
    EXPECT_EQ(fake.calls(), written) << "no other box, nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Table, SliderBoxTest, ::testing::ValuesIn(sliderBoxes),
                         [](const ::testing::TestParamInfo<SliderBox>& info) { return info.param.name; });

struct TimeBox
{
    const char* name;
    int ticks;
    const char* decimal;
    const char* text;
};

// Rows print as their names in failure messages.
void PrintTo(const TimeBox& row, std::ostream* out)
{
    *out << row.name;
}

// Each tick adds 0.025. After 81 ticks the nominal time is 2.025, on the edge between two texts,
// so that row depends on the accumulated sum.
const TimeBox timeBoxes[] = {
    {"SecondTick", 2, ".", "0.05"},
    {"FourthTickKeepsTheTrailingZero", 4, ".", "0.10"},
    {"FortiethTick", 40, ".", "1.00"},
    {"EightyFirstTickShowsTheAccumulatedSum", 81, ".", "2.02"},
    {"FourthTickWithADecimalComma", 4, ",", "0,10"},
    {"FortiethTickWithADecimalComma", 40, ",", "1,00"},
};

class TimeBoxTest : public ProgramTest, public ::testing::WithParamInterface<TimeBox>
{
public:
    TimeBoxTest() : ProgramTest(marksWith(GetParam().decimal)) {}
    void SetUp() override { openSimulation(); }
};

TEST_P(TimeBoxTest, TimeBoxAfterTicks)
{
    const TimeBox& row = GetParam();
    // A final time of 10 s allows 400 ticks, well beyond the longest row.
    startRun(100);
    for (int tick = 0; tick < row.ticks; ++tick)
        fake.fireTimer();
    EXPECT_EQ(fake.boxText(8), row.text);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeBoxTest, ::testing::ValuesIn(timeBoxes),
                         [](const ::testing::TestParamInfo<TimeBox>& info) { return info.param.name; });

class TimeBoxKeptTest : public ProgramTest
{
public:
    void SetUp() override { openSimulation(); }
};

// The box keeps the last time shown when a run ends, is stopped or is left,
// and through the next start until that run's first tick.
TEST_F(TimeBoxKeptTest, LastTimeStaysUntilTheNextRunsFirstTick)
{
    for (const RunEnding& way : runEndings) {
        SCOPED_TRACE(way.name);
        startRun(1); // the final time's slider stays at 0.1 after "Regresar"
        // With a final time of 0.1 the fourth tick starts at 0.075 and still counts; a fifth would
        // end the run.
        for (int tick = 0; tick < 4; ++tick)
            fake.fireTimer();
        ASSERT_EQ(fake.boxText(8), "0.10");
        way.end(fake);
        // Some endings leave for the title window; the next start needs the simulation window
        // shown again.
        if (fake.shown() == Window::Title)
            fake.clickContinue();
        EXPECT_EQ(fake.boxText(8), "0.10");

        fake.click(Button::Start);
        ASSERT_TRUE(program.runActive());
        EXPECT_EQ(fake.boxText(8), "0.10") << "until the first tick";
        fake.fireTimer();
        fake.fireTimer();
        EXPECT_EQ(fake.boxText(8), "0.05");
        fake.click(Button::Stop);
    }
}

TEST_F(TimeBoxKeptTest, RefusedStartKeepsTheTimeBox)
{
    startRun(20);
    fake.fireTimer();
    fake.fireTimer();
    fake.click(Button::Stop);
    // Leaves the initial and final positions of both carts equal, so Maximo equals Minimo and the
    // start is refused.
    setSlider(1, 0);
    fake.click(Button::Start);
    ASSERT_FALSE(program.runActive());
    // The refused start has already set Tiempo back to 0, so 0.05 shows that the box was not
    // rewritten from it.
    EXPECT_EQ(fake.boxText(8), "0.05");
}

} // namespace
} // namespace behaviourtesting
