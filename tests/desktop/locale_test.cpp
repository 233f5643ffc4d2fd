#include "desktop/localemarks.h"
#include "desktop/shell.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"
#include "sim/simulation.h"
#include "support/localecases.h"
#include "support/recordingpicture.h"
#include "support/scopedlocale.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using testing_support::LocaleCase;
using testing_support::ScopedLocale;

// The program under one real locale: the process locale and Qt's default are
// set before the simulation window exists, as on a desktop started under it.
class LocaleTest : public ::testing::TestWithParam<LocaleCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(locale.active()) << GetParam().name;
        shell.start();
        QTest::mouseClick(shell.titleWindow().continueButton(), Qt::LeftButton);
        window = shell.simulationWindow();
        ASSERT_NE(window, nullptr);
    }

    void press(int slider, Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(window->slider(slider), key);
    }
    std::string boxText(int number) const { return window->box(number)->text().toStdString(); }

    ScopedLocale locale{GetParam().name};
    Shell shell;
    SimulationWindow* window = nullptr;
};

TEST_P(LocaleTest, TenthsBoxAfterASliderKey)
{
    press(3, Qt::Key_Home);
    press(3, Qt::Key_Right, 125);
    EXPECT_EQ(boxText(3), GetParam().box2_5);
}

TEST_P(LocaleTest, TimeBoxAfterARun)
{
    press(1, Qt::Key_Home);
    press(2, Qt::Key_End);
    press(7, Qt::Key_Home);
    press(7, Qt::Key_Right, 12); // final time 1.2
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    ASSERT_TRUE(window->stopButton()->isEnabled()) << "the run did not start";

    // The 48th tick's Tiempo is 1.1999999999999997; the 49th ends the run.
    for (int n = 0; n < 48; ++n)
        window->tick();
    QTest::mouseClick(window->stopButton(), Qt::LeftButton);
    ASSERT_TRUE(window->startButton()->isEnabled()) << "the run did not stop";
    EXPECT_EQ(boxText(8), GetParam().time1_2);
}

std::vector<std::string> printed(const testing_support::RecordingPicture& picture)
{
    std::vector<std::string> texts;
    for (const auto& p : picture.log)
        if (p.kind == testing_support::Primitive::Kind::Print)
            texts.push_back(p.text);
    return texts;
}

// Point texts with the locale's decimal mark; no label reaches a group.
std::vector<std::string> withMark(std::vector<std::string> texts, const std::string& decimal)
{
    for (std::string& text : texts)
        if (const auto point = text.find('.'); point != std::string::npos)
            text.replace(point, 1, decimal);
    return texts;
}

TEST_P(LocaleTest, ScaleLabelsAsThePictureReceivesThem)
{
    const struct
    {
        const char* name;
        sim::Parameters parameters;
        std::vector<std::string> pointLabels;
        std::size_t tableLabel;
        const char* LocaleCase::*tableText;
    } cases[] = {
        {"extent [-100, 100]",
         {.P1 = -100, .P2 = 100, .F = 50},
         {"-100.0", "-60.0", "-20.0", "20.0", "60.0", "100.0"},
         5,
         &LocaleCase::label100},
        {"extent [-37, 84]",
         {.P1 = -37, .P2 = 84, .F = 50},
         {"-37.0", "-12.8", "11.4", "35.6", "59.8", "84.0"},
         1,
         &LocaleCase::labelMinus12_8},
    };
    for (const auto& c : cases) {
        testing_support::RecordingPicture picture;
        // With the marks the desktop hands to the simulation.
        sim::Simulation simulation(picture, platform::marksOf(QLocale()));
        ASSERT_TRUE(simulation.start(c.parameters)) << c.name;
        const std::vector<std::string> labels = printed(picture);
        EXPECT_EQ(labels, withMark(c.pointLabels, GetParam().marks.decimal)) << c.name;
        ASSERT_EQ(labels.size(), 6u) << c.name;
        EXPECT_EQ(labels[c.tableLabel], GetParam().*c.tableText) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest, ::testing::ValuesIn(testing_support::localeCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
