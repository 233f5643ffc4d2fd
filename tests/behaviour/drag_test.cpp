#include "programtesting.h"

#include <cmath>

namespace behaviourtesting {
namespace {

using testing_support::Primitive;

// The six scale labels a start prints.
std::vector<std::string> labels(const std::vector<Primitive>& drawn)
{
    std::vector<std::string> printed;
    for (const Primitive& p : drawn)
        if (p.kind == Primitive::Kind::Print)
            printed.push_back(p.text);
    return printed;
}

struct DragAtStart
{
    const char* name;
    int slider;
    int committed;
    int dragged;
    const char* box; // the dragged value as its box shows it
    double minimo;
    double maximo;
    std::vector<std::string> labels;
    int drawingTicks;
};

// Rows print as their names in failure messages.
void PrintTo(const DragAtStart& row, std::ostream* out)
{
    *out << row.name;
}

// Cart 1 from 10 at 1 per second (HScroll3 at 10), cart 2 at 0 at rest, final
// time 1.0 s; each row holds one thumb away from its committed value when the
// run starts.
const DragAtStart drags[] = {
    {"InitialPosition", 1, 10, 50, "50", 0, 51, {"0.0", "10.2", "20.4", "30.6", "40.8", "51.0"}, 40},
    {"Velocity", 3, 10, 100, "10", 0, 20, {"0.0", "4.0", "8.0", "12.0", "16.0", "20.0"}, 40},
    {"FinalTime", 7, 10, 20, "2", 0, 12, {"0.0", "2.4", "4.8", "7.2", "9.6", "12.0"}, 81},
};

class DragTest : public ProgramTest, public ::testing::WithParamInterface<DragAtStart>
{
public:
    void SetUp() override
    {
        openSimulation();
        setSlider(1, 10);
        setSlider(3, 10);
        setSlider(7, 10);
    }
};

// A start while a thumb is held (a keyboard start during a drag) takes the
// held value: the setup, the ticks and the box all use it.
TEST_P(DragTest, StartCommitsTheDragBeforeReadingTheSliders)
{
    const DragAtStart& row = GetParam();
    ASSERT_EQ(fake.value(row.slider), row.committed);
    fake.dragSlider(row.slider, row.dragged);
    fake.clearDrawing();
    fake.trigger(Button::Start);
    ASSERT_TRUE(program.runActive());

    EXPECT_EQ(fake.value(row.slider), row.dragged);
    EXPECT_EQ(fake.boxText(row.slider), row.box);
    EXPECT_EQ(program.simulation()->state().Minimo, row.minimo);
    EXPECT_EQ(program.simulation()->state().Maximo, row.maximo);
    EXPECT_EQ(labels(fake.drawing().log), row.labels);

    // Every tick draws cart 1 where the run's own extent puts it.
    const double W = fake.drawing().widthTwips();
    fake.fireTimer();
    const auto& state = program.simulation()->state();
    const double P = fake.value(1), V = fake.value(3) / 10.0;
    const double x = P + V * state.Tiempo;
    EXPECT_NEAR(state.PantallaX1, 0.1 * W + 0.8 * W * (x - row.minimo) / (row.maximo - row.minimo), 1e-6);

    int events = 1;
    while (fake.timerRunning() && events < 1000) {
        fake.fireTimer();
        ++events;
    }
    EXPECT_EQ(events, row.drawingTicks + 1) << "the run lasts the final time it was set up with";
}

INSTANTIATE_TEST_SUITE_P(Table, DragTest, ::testing::ValuesIn(drags),
                         [](const ::testing::TestParamInfo<DragAtStart>& info) { return info.param.name; });

class DragAtARefusedStartTest : public ProgramTest
{
};

// The held value decides even whether there is a run at all.
TEST_F(DragAtARefusedStartTest, HeldValueMakesTheExtent)
{
    openSimulation();
    fake.dragSlider(2, 30); // every committed value 0: an empty extent
    fake.trigger(Button::Start);
    EXPECT_TRUE(program.runActive());
    EXPECT_EQ(fake.boxText(2), "30");
    EXPECT_EQ(program.simulation()->state().Maximo, 30.0);
}

} // namespace
} // namespace behaviourtesting
