/*
 * Opens the simulation window through the program core, as OpenedSimulationWindow sets it up, and
 * checks it from the outside: geometry, ranges, tab order, box texts and borders. Most tests share
 * a fixture that builds a fresh window per test, so values moved in one test do not reach the
 * next. Input goes in as synthetic keys and mouse events on a scroll bar, and the outcome is read
 * from the text box with the same number. Sliders are numbered 1 to 7 and boxes 1 to 8, so box 8
 * has no slider beside it.
 */
#include "behaviour/look.h"
#include "desktop/accessibility.h"
#include "desktop/focusmark.h"
#include "desktop/picturewidget.h"
#include "desktop/simulationwindow.h"
#include "windowtesting.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using testing_support::clickPart;
using testing_support::OpenedSimulationWindow;
using testing_support::scrollBarPart;
using testing_support::sendMouse;

namespace {

class SimulationWindowTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test sends events to a
    // window that has not reached the screen.
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())); }

    QString boxText(int number) const { return window->box(number)->text(); }

    OpenedSimulationWindow window{QLocale::c()}; // the texts below are written with points
};

// The layout in twips, as a teacher's handout would give it.
struct Place
{
    // The object name, by which findChild() looks the control up.
    const char* name;
    // Null for the scroll bars and the picture, which skips the text, font and alignment-of-text
    // checks that make sense only for labels, boxes and buttons.
    const char* text;
    int left, top, width, height;
};

// The measures are all multiples of 15, so the division to pixels in the tests loses nothing:
// Label1 at 120, 360 with 1815 x 255 twips becomes 8, 24 with 121 x 17 pixels.
const Place layout[] = {
    {"Label1", "Posición Inicial 1", 120, 360, 1815, 255},
    {"HScroll1", nullptr, 2160, 360, 1095, 255},
    {"Text1", "0", 3600, 360, 1095, 285},
    {"Label2", "Posición Inicial 2", 5160, 360, 1815, 255},
    {"HScroll2", nullptr, 7320, 360, 1095, 255},
    {"Text2", "0", 8760, 360, 1095, 285},
    {"Label3", "Velocidad 1", 360, 960, 1335, 255},
    {"HScroll3", nullptr, 2160, 960, 1095, 255},
    {"Text3", "0", 3600, 960, 1095, 285},
    {"Label4", "Velocidad 2", 5400, 960, 1335, 255},
    {"HScroll4", nullptr, 7320, 960, 1095, 255},
    {"Text4", "0", 8760, 960, 1095, 285},
    {"Label5", "Tiempo Inicial 1", 120, 1560, 1815, 255},
    {"HScroll5", nullptr, 2160, 1560, 1095, 255},
    {"Text5", "0", 3600, 1560, 1095, 285},
    {"Label6", "Tiempo Inicial 2", 5160, 1560, 1815, 255},
    {"HScroll6", nullptr, 7320, 1560, 1095, 255},
    {"Text6", "0", 8760, 1560, 1095, 285},
    {"Label7", "Tiempo Final", 240, 2400, 1335, 255},
    {"HScroll7", nullptr, 1920, 2400, 1335, 255},
    {"Text7", "0", 3600, 2400, 1095, 285},
    {"Label8", "Tiempo de Simulación", 5880, 2400, 2415, 375},
    {"Text8", "0", 8760, 2400, 1095, 375},
    {"Command1", "Iniciar Movimiento", 600, 3120, 2295, 495},
    {"Command3", "Detener Movimiento", 4320, 3120, 2415, 495},
    {"Command2", "Regresar", 8400, 3120, 1455, 495},
    {"Picture1", nullptr, 240, 3960, 10455, 3735},
};

// Tries the three widget classes that carry a text in the layout, one cast after another. Another
// kind of widget yields a null string, so a row that gives a text for one fails its comparison
// instead of crashing.
QString textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->text();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->text();
    return {};
}

TEST_F(SimulationWindowTest, ControlsStandWhereTheLayoutPutsThem)
{
    EXPECT_EQ(window->windowTitle(), "Kelvaro.");
    EXPECT_EQ(window->size(), QSize(725, 533));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    for (const Place& place : layout) {
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(place.name));
        // Fatal, because the lines below dereference the widget.
        ASSERT_NE(widget, nullptr) << place.name;
        // A twip is 1/1440 inch, so at 96 dpi a pixel is 1440 / 96 = 15 twips.
        EXPECT_EQ(widget->geometry(),
                  QRect(place.left / 15, place.top / 15, place.width / 15, place.height / 15))
            << place.name;
        if (place.text) {
            EXPECT_EQ(textOf(widget), QString::fromUtf8(place.text)) << place.name;
        }
        if (place.text) { // labels, boxes and buttons use the window's font
            EXPECT_TRUE(widget->font().bold()) << place.name;
            EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 9.75) << place.name;
            EXPECT_EQ(widget->font().families().value(0), "@Arial Unicode MS") << place.name;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_TRUE(label->alignment() & Qt::AlignLeft) << place.name << " left-aligned";
        }
    }
    // Nothing stands on the window but the laid-out controls, the focus mark
    // and the notice that speaks to screen readers, which takes no room.
    QStringList onWindow;
    // Direct children only: widgets that a control creates inside itself are not counted as
    // standing on the window.
    for (const QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<const FocusMark*>(child) && !qobject_cast<const Announcer*>(child))
            onWindow << child->objectName();
    // QSize::isEmpty() holds as soon as either side is zero or less, so one collapsed side is
    // enough.
    EXPECT_TRUE(window->announcer().size().isEmpty());
    // One for each row of the layout table: 8 labels, 7 scroll bars, 8 boxes, 3 buttons and the
    // picture. A control added to the window needs both a new row and a higher count here; on
    // failure the names found are printed.
    EXPECT_EQ(onWindow.size(), 27) << onWindow.join(' ').toStdString();
}

TEST_F(SimulationWindowTest, SlidersHaveTheirRangesAndSteps)
{
    // Indexed by slider number less one. Sliders 1 and 2 are positions in whole units; 3 to 7 hold
    // tenths, so a page step of 2 there means 0.2 in the box.
    const struct
    {
        int minimum, pageStep;
    } expected[7] = {{-100, 5}, {-100, 5}, {-100, 2}, {-100, 2}, {0, 2}, {0, 2}, {0, 2}};
    for (int n = 1; n <= 7; ++n) {
        QScrollBar* slider = window->slider(n);
        EXPECT_EQ(slider->orientation(), Qt::Horizontal) << n;
        EXPECT_EQ(slider->minimum(), expected[n - 1].minimum) << n;
        EXPECT_EQ(slider->maximum(), 100) << n;
        EXPECT_EQ(slider->singleStep(), 1) << n;
        EXPECT_EQ(slider->pageStep(), expected[n - 1].pageStep) << n;
        EXPECT_EQ(slider->value(), 0) << n;
    }
}

TEST_F(SimulationWindowTest, LoadLeavesTheWindowIdle)
{
    // The loops differ in length because Text8 has no scroll bar of its own.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(boxText(n), "0") << "Text" << n;
    for (int n = 1; n <= 7; ++n)
        EXPECT_TRUE(window->slider(n)->isEnabled()) << "HScroll" << n;
    EXPECT_TRUE(window->startButton()->isEnabled());
    EXPECT_TRUE(window->returnButton()->isEnabled());
    EXPECT_FALSE(window->stopButton()->isEnabled());
    EXPECT_FALSE(window->runActive());
    // A point is 1/72 inch: 15 * 96 / 72 = 20 pixels.
    EXPECT_EQ(window->picture()->raster().fontPixels(), 20) << "15 points at 96 dpi";
    const QImage& image = window->picture()->image();
    // Two opposite corners stand for the cleared background, which is cyan.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(0, 255, 255));
}

TEST_F(SimulationWindowTest, TabRunsThroughTheControlsInTheirOrder)
{
    // This order is not that of the layout table: the picture and the start button come between
    // the second and third sliders, and the text boxes come last.
    const QStringList expected = {"HScroll1", "HScroll2", "Picture1", "Command1", "HScroll3", "HScroll4",
                                  "HScroll5", "HScroll6", "HScroll7", "Command2", "Text1",    "Text2",
                                  "Text3",    "Text4",    "Text5",    "Text6",    "Text7",    "Text8"};
    // Command3 is disabled at load, so the tab key skips it.
    window->slider(1)->setFocus();
    QStringList visited;
    // The name is noted before the key is pressed, so the starting slider is the first entry. The
    // last of the 18 presses leaves Text8, which is why the focus is expected back on HScroll1
    // after the loop.
    for (int i = 0; i < expected.size(); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "HScroll1") << "the order wraps round";
}

TEST(SimulationWindowFocus, FirstFocusIsTheFirstSlider)
{
    // Stands outside the fixture because exposure is not enough here: QApplication::focusWidget()
    // reports a widget once its window is active, so the test waits for activation.
    const OpenedSimulationWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window->slider(1));
}

struct BoxCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    int slider;
    // Pressed in this order on a slider that starts at 0.
    std::vector<Qt::Key> keys;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the fixture's window with GetParam(), so each case starts from a newly loaded window with
// all values at 0.
class SliderBoxTest : public SimulationWindowTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(SliderBoxTest, BoxShowsTheCommittedValue)
{
    const BoxCase& c = GetParam();
    QScrollBar* slider = window->slider(c.slider);
    slider->setFocus();
    for (Qt::Key key : c.keys)
        QTest::keyClick(slider, key);
    EXPECT_EQ(boxText(c.slider), QString::fromLatin1(c.expected));
    // Runs to 8 so that Text8, which no slider shares a number with, is also seen to stay
    // untouched.
    for (int n = 1; n <= 8; ++n) {
        if (n != c.slider) {
            EXPECT_EQ(boxText(n), "0") << "a slider writes only its own box, not Text" << n;
        }
    }
}

// Boxes 1 and 2 show the slider's value as it is, 3 to 7 a tenth of it without a trailing ".0". In
// the last case End gives 100, Home gives -100 and PageDown adds the page step of 2, so -98 reads
// "-9.8".
INSTANTIATE_TEST_SUITE_P(
    Boxes, SliderBoxTest,
    ::testing::Values(
        BoxCase{"PositionAtItsLowEnd", 1, {Qt::Key_Home}, "-100"},
        BoxCase{"PositionAtItsHighEnd", 2, {Qt::Key_End}, "100"},
        BoxCase{"VelocityAtItsLowEnd", 3, {Qt::Key_Home}, "-10"},
        BoxCase{"VelocityOneStepAboveItsLowEnd", 3, {Qt::Key_Home, Qt::Key_Right}, "-9.9"},
        BoxCase{"StartTimeOneStepAboveZero", 5, {Qt::Key_Right}, "0.1"},
        BoxCase{"NegativeVelocityBelowOne",
                4,
                {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                 Qt::Key_Left},
                "-0.7"},
        BoxCase{"BackToZeroShowsNoDecimal", 6, {Qt::Key_Right, Qt::Key_Left}, "0"},
        BoxCase{"FinalTimeAtItsHighEnd", 7, {Qt::Key_End}, "10"},
        BoxCase{"PageKeyStepsAPositionByFive", 1, {Qt::Key_PageDown}, "5"},
        BoxCase{"PageKeyStepsATimeByTwo", 7, {Qt::Key_PageDown}, "0.2"},
        BoxCase{"AwayAndBackEndsInTheSameForm", 4, {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown}, "-9.8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimulationWindowMarks, TwoAndAHalfUnderBothDecimalMarks)
{
    for (const auto& [locale, expected] : {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), "2.5"},
                                           std::pair{QLocale(QLocale::Spanish, QLocale::Spain), "2,5"}}) {
        // The locale's marks are handed to the program when it is constructed, so each locale
        // needs a window of its own.
        const OpenedSimulationWindow window(locale);
        QScrollBar* slider = window->slider(3);
        // 25 single steps from 0 give the value 25, shown as two and a half.
        for (int i = 0; i < 25; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(window->box(3)->text(), expected) << locale.name().toStdString();
    }
}

TEST_F(SimulationWindowTest, ArrowAndTrackClicksStepBySingleAndPageSteps)
{
    // The rows build on each other, since all run in one window: slider 1 goes 0 + 1 = 1, then 1 +
    // 5 = 6, then 6 - 1 = 5. Reordering them changes the expected texts.
    const struct
    {
        int slider;
        QStyle::SubControl part;
        const char* expected;
    } cases[] = {
        {1, QStyle::SC_ScrollBarAddLine, "1"},   {1, QStyle::SC_ScrollBarAddPage, "6"},
        {1, QStyle::SC_ScrollBarSubLine, "5"},   {2, QStyle::SC_ScrollBarSubPage, "-5"},
        {3, QStyle::SC_ScrollBarAddPage, "0.2"}, {7, QStyle::SC_ScrollBarAddPage, "0.2"},
        {5, QStyle::SC_ScrollBarAddLine, "0.1"},
    };
    for (const auto& c : cases) {
        clickPart(window->slider(c.slider), c.part);
        EXPECT_EQ(boxText(c.slider), c.expected) << "HScroll" << c.slider << " part " << c.part;
    }
}

TEST_F(SimulationWindowTest, DraggedThumbUpdatesTheBoxOnlyOnRelease)
{
    QScrollBar* slider = window->slider(1);
    // Taken once, before the thumb moves; the later positions are offsets from this point, so they
    // must not be measured again from the moving thumb.
    const QPoint grab = scrollBarPart(slider, QStyle::SC_ScrollBarSlider).center();
    sendMouse(slider, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    // Shows that the press landed on the thumb. Had it hit the track, the moves below would not be
    // a drag and the unchanged box would prove nothing.
    ASSERT_TRUE(slider->isSliderDown());
    for (int dx = 2; dx <= 14; dx += 2) {
        sendMouse(slider, QEvent::MouseMove, grab + QPoint(dx, 0), Qt::LeftButton);
        EXPECT_EQ(boxText(1), "0") << "while dragging, at +" << dx;
    }
    // While the thumb is held, sliderPosition() follows the mouse, whereas value() takes the new
    // position at release. This check rules out that the box stayed at "0" merely because nothing
    // moved.
    EXPECT_GT(slider->sliderPosition(), 0) << "the thumb did move";
    // The last argument is the set of buttons still held after the event, hence none on a release.
    sendMouse(slider, QEvent::MouseButtonRelease, grab + QPoint(14, 0), Qt::NoButton);
    EXPECT_GT(slider->value(), 0);
    EXPECT_EQ(boxText(1), QString::number(slider->value()));
}

// A box never shows a value its slider does not hold: typing changes nothing,
// and its text can still be selected and copied.
TEST_F(SimulationWindowTest, BoxesTakeNoTypingAndTheirTextCopies)
{
    // Makes Text1 read "1" rather than "0", so the copied text at the end can be told from that of
    // an untouched box.
    QTest::keyClick(window->slider(1), Qt::Key_Right);
    for (int n = 1; n <= 8; ++n) {
        QLineEdit* box = window->box(n);
        const QString before = box->text();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "-35");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), before) << "Text" << n;
    }
    EXPECT_EQ(window->slider(1)->value(), 1);
    // Emptied after the paste attempts, so that the "1" found below can only have come from the
    // copy.
    QApplication::clipboard()->clear();
    window->box(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->box(1), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->box(1), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1");
}

// Each box's edge stands out from the window by 3:1 along its four sides,
// with the focus on it or not.
TEST_F(SimulationWindowTest, BoxBordersStandOutFromTheWindow)
{
    // The local colour hides the fixture's member of the same name, so the window itself is
    // reached through this-> from here on.
    const QColor window = this->window->palette().color(QPalette::Window);
    const auto ratio = [&window](QRgb pixel) {
        return behaviour::contrastRatio(platform::RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)),
                                        platform::RGB(window.red(), window.green(), window.blue()));
    };
    for (int n = 1; n <= 8; ++n) {
        QLineEdit* box = this->window->box(n);
        for (bool focused : {false, true}) {
            // The unfocused picture needs the focus moved elsewhere, as the previous round left it
            // on a box.
            if (focused)
                box->setFocus(Qt::TabFocusReason);
            else
                this->window->returnButton()->setFocus(Qt::TabFocusReason);
            const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int w = shot.width(), h = shot.height();
            // The middle of each side, counted in the grabbed image's own pixels rather than the
            // widget's, so the points stay on the outermost rows and columns at other screen
            // ratios too.
            const QPoint edges[] = {{w / 2, 0}, {w / 2, h - 1}, {0, h / 2}, {w - 1, h / 2}};
            for (const QPoint& edge : edges)
                EXPECT_GE(ratio(shot.pixel(edge)), 3.0)
                    << "Text" << n << " at " << edge.x() << "," << edge.y() << (focused ? " focused" : "");
        }
    }
}

TEST_F(SimulationWindowTest, ResizingMovesNothingAndKeepsTheDrawing)
{
    // Something must be drawn first: a picture that was cleared and rebuilt on resizing would
    // otherwise equal the one before.
    window->picture()->line(6, 150, 300, 1500, 300, 255);
    const QImage drawing = window->picture()->image();
    std::vector<QRect> places;
    for (const Place& place : layout)
        places.push_back(window->findChild<QWidget*>(QString::fromLatin1(place.name))->geometry());

    // First larger than the window's 725 x 533, then smaller, with the events processed after each
    // so that both sizes take effect instead of only the last.
    window->resize(900, 700);
    QApplication::processEvents();
    window->resize(400, 300);
    QApplication::processEvents();

    for (std::size_t i = 0; i < std::size(layout); ++i)
        EXPECT_EQ(window->findChild<QWidget*>(QString::fromLatin1(layout[i].name))->geometry(), places[i])
            << layout[i].name;
    EXPECT_EQ(window->picture()->image(), drawing);
}

} // namespace
