/*
 * Measures the program's slider, in part against a plain QScrollBar: how far keys, wheel, arrows
 * and track move it, when a dragged thumb becomes the value, and how the thumb looks. likeHScroll1
 * gives each bar the same range, steps and size, and a signal spy counts committed changes apart
 * from the value itself. The drag tests share a thumb position that the mouse helpers take as
 * their origin. The appearance tests photograph a bar in a window of its own and compare pixels,
 * which relies on the style and palette set once for the whole suite.
 */
#include "behaviour/layout.h"
#include "desktop/scrollbar.h"
#include "windowtesting.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using testing_support::clickPart;
using testing_support::scrollBarPart;
using testing_support::sendMouse;

namespace {

using testing_support::contrast;

// The sliders are drawn by Fusion, the style Qt picks for this program on
// both the headless and the X11 platform, in its standard palette; the tests
// pin both so that they measure the same picture everywhere.
class ScrollBarTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The style comes first, because the palette set next is asked from the style in force.
        // DragTest inherits this function and so runs under the same two settings.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // Set up as HScroll1: -100 to 100, arrow step 1, page step 5, at 0, 1095 x 255 twips.
    static void likeHScroll1(QScrollBar& bar)
    {
        // The range precedes the value, which a scroll bar clamps to its range. At 15 twips to the
        // pixel, 1095 x 255 twips give 73 x 17 pixels.
        bar.setRange(-100, 100);
        bar.setSingleStep(1);
        bar.setPageStep(5);
        bar.setValue(0);
        bar.resize(73, 17);
    }

    static void show(QWidget& widget)
    {
        widget.show();
        // A failed assertion returns only from this helper; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
};

struct KeyCase
{
    const char* name;
    Qt::Key key;
    Qt::LayoutDirection direction;
    int value; // from 0
};

TEST_F(ScrollBarTest, KeysMoveAsOnADesktopScrollBar)
{
    const KeyCase cases[] = {
        {"Right raises by the arrow step", Qt::Key_Right, Qt::LeftToRight, 1},
        {"Left lowers by the arrow step", Qt::Key_Left, Qt::LeftToRight, -1},
        {"PageDown raises by the page step", Qt::Key_PageDown, Qt::LeftToRight, 5},
        {"PageUp lowers by the page step", Qt::Key_PageUp, Qt::LeftToRight, -5},
        {"End goes to the maximum", Qt::Key_End, Qt::LeftToRight, 100},
        {"Home goes to the minimum", Qt::Key_Home, Qt::LeftToRight, -100},
        {"Down raises, as PageDown does", Qt::Key_Down, Qt::LeftToRight, 1},
        {"Up lowers, as PageUp does", Qt::Key_Up, Qt::LeftToRight, -1},
        {"right to left, the minimum is on the right and Right moves towards it", Qt::Key_Right,
         Qt::RightToLeft, -1},
        {"right to left, Left moves towards the maximum", Qt::Key_Left, Qt::RightToLeft, 1},
        {"right to left, PageDown still raises", Qt::Key_PageDown, Qt::RightToLeft, 5},
    };
    for (const KeyCase& c : cases) {
        ScrollBar bar;
        likeHScroll1(bar);
        bar.setLayoutDirection(c.direction);
        // The spy starts after the set-up, so a change made by likeHScroll1 would not be counted.
        QSignalSpy changes(&bar, &QAbstractSlider::valueChanged);
        QTest::keyClick(&bar, c.key);
        EXPECT_EQ(bar.value(), c.value) << c.name;
        // Asserted, not just expected: the next line reads the first recorded signal, and there
        // must be one.
        ASSERT_EQ(changes.count(), 1) << c.name << ": one committed change";
        EXPECT_EQ(changes.at(0).at(0).toInt(), c.value) << c.name;
    }
}

TEST_F(ScrollBarTest, RightToLeftPutsTheMinimumOnTheRight)
{
    // What the right-to-left rows above rely on.
    ScrollBar bar;
    likeHScroll1(bar);
    bar.setLayoutDirection(Qt::RightToLeft);
    bar.setValue(-100);
    const int atMinimum = scrollBarPart(&bar, QStyle::SC_ScrollBarSlider).center().x();
    bar.setValue(100);
    EXPECT_GT(atMinimum, scrollBarPart(&bar, QStyle::SC_ScrollBarSlider).center().x());
}

TEST_F(ScrollBarTest, WheelMovesAsOnAPlainScrollBar)
{
    const QPoint turns[] = {{0, -120}, {0, 120}, {-120, 0}, {120, 0}}; // down, up, and the tilt wheel
    for (const QPoint turn : turns) {
        ScrollBar bar;
        QScrollBar plain(Qt::Horizontal);
        int values[2] = {};
        int commits[2] = {};
        for (QScrollBar* each : {static_cast<QScrollBar*>(&bar), &plain}) {
            likeHScroll1(*each);
            QSignalSpy changes(each, &QAbstractSlider::valueChanged);
            const QPointF at = each->rect().center();
            // An angle of 120 is one notch of an ordinary wheel; the pixel delta stays empty, as
            // for a mouse without fine scrolling.
            QWheelEvent wheel(at, each->mapToGlobal(at), QPoint(), turn, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(each, &wheel);
            // The comparison serves as the index: 0 for the program's slider, 1 for the plain bar.
            values[each == &plain] = each->value();
            commits[each == &plain] = int(changes.count());
        }
        // Without this, two bars that both ignore the wheel would count as equal.
        EXPECT_NE(values[1], 0) << "the plain scroll bar moves for the turn " << turn.x() << "," << turn.y();
        EXPECT_EQ(values[0], values[1]) << "turn " << turn.x() << "," << turn.y();
        EXPECT_EQ(commits[0], 1) << "turn " << turn.x() << "," << turn.y();
    }
}

struct PartCase
{
    const char* name;
    QStyle::SubControl part;
    int value; // from 0
};

TEST_F(ScrollBarTest, ArrowsAndTrackMoveByTheirSteps)
{
    const PartCase cases[] = {
        {"right arrow", QStyle::SC_ScrollBarAddLine, 1},
        {"left arrow", QStyle::SC_ScrollBarSubLine, -1},
        {"track right of the thumb", QStyle::SC_ScrollBarAddPage, 5},
        {"track left of the thumb", QStyle::SC_ScrollBarSubPage, -5},
    };
    for (const PartCase& c : cases) {
        ScrollBar bar;
        likeHScroll1(bar);
        show(bar);
        QSignalSpy changes(&bar, &QAbstractSlider::valueChanged);
        clickPart(&bar, c.part);
        EXPECT_EQ(bar.value(), c.value) << c.name;
        EXPECT_EQ(changes.count(), 1) << c.name;
    }
}

class DragTest : public ScrollBarTest
{
protected:
    void SetUp() override
    {
        likeHScroll1(bar);
        show(bar);
        thumb = scrollBarPart(&bar, QStyle::SC_ScrollBarSlider).center();
    }

    void press() { sendMouse(&bar, QEvent::MouseButtonPress, thumb, Qt::LeftButton); }
    // The offset counts from the centre stored in thumb, not from the last move: moveBy(6) and
    // then moveBy(14) end 14 pixels away, not 20.
    void moveBy(int dx) { sendMouse(&bar, QEvent::MouseMove, thumb + QPoint(dx, 0), Qt::LeftButton); }
    void releaseAt(int dx)
    {
        sendMouse(&bar, QEvent::MouseButtonRelease, thumb + QPoint(dx, 0), Qt::NoButton);
    }

    ScrollBar bar;
    QPoint thumb;
};

TEST_F(DragTest, DraggedThumbCommitsOnRelease)
{
    QSignalSpy changes(&bar, &QAbstractSlider::valueChanged);
    press();
    moveBy(6);
    // Read while the button is down, as the value the release has to commit.
    const int dragged = bar.sliderPosition();
    ASSERT_GT(dragged, 0) << "the thumb follows the mouse";
    EXPECT_EQ(bar.value(), 0) << "a drag alone commits nothing";
    EXPECT_EQ(changes.count(), 0);
    releaseAt(6);
    EXPECT_EQ(bar.value(), dragged);
    ASSERT_EQ(changes.count(), 1);
}

TEST_F(DragTest, FinishDragCommitsTheDraggedThumbAndEndsTheDrag)
{
    QSignalSpy changes(&bar, &QAbstractSlider::valueChanged);
    press();
    moveBy(6);
    const int dragged = bar.sliderPosition();
    ASSERT_GT(dragged, 0);

    bar.finishDrag();
    EXPECT_FALSE(bar.isSliderDown());
    EXPECT_EQ(bar.value(), dragged);
    ASSERT_EQ(changes.count(), 1) << "committed once, at once";
    EXPECT_EQ(changes.at(0).at(0).toInt(), dragged);

    // 14 pixels lie well past the 6 already committed, so a drag that had survived finishDrag()
    // would show in the position, the value or the count.
    moveBy(14);
    releaseAt(14);
    EXPECT_EQ(bar.value(), dragged) << "the rest of the drag changes nothing";
    EXPECT_EQ(bar.sliderPosition(), dragged) << "and the thumb stays where it was committed";
    EXPECT_EQ(changes.count(), 1);

    // The next drag is an ordinary one.
    thumb = scrollBarPart(&bar, QStyle::SC_ScrollBarSlider).center();
    // The thumb was located anew because it has moved: a press at the old centre could miss it.
    press();
    moveBy(-6);
    releaseAt(-6);
    EXPECT_LT(bar.value(), dragged);
    // One from finishDrag() and one from this release; the cut-off drag added none.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(DragTest, FinishDragWithoutADragChangesNothing)
{
    QSignalSpy changes(&bar, &QAbstractSlider::valueChanged);
    bar.finishDrag();
    clickPart(&bar, QStyle::SC_ScrollBarAddLine);
    // After a finished click no drag is left either, so this call must leave both the value and
    // the count at 1.
    bar.finishDrag();
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(changes.count(), 1);
}


// A scroll bar on a window of its own, photographed whole.
struct Photo
{
    QImage shot;
    QRect thumb; // in the shot
    QRect bar;   // in the shot
};

// Without the keyboard focus.
Photo photograph(QScrollBar& bar, QWidget& window)
{
    // The window takes ownership of the bar, so callers create it with new and do not delete it.
    // Reparenting hides a widget, so it has to come before the window is shown.
    bar.setParent(&window);
    bar.move(20, 20);
    window.resize(120, 60);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    bar.clearFocus();
    // The style gives the thumb in the bar's own coordinates; adding the bar's position of 20, 20
    // turns them into places in the shot. That holds while one logical pixel is one pixel of the
    // shot.
    return {window.grab().toImage().convertToFormat(QImage::Format_RGB32),
            scrollBarPart(&bar, QStyle::SC_ScrollBarSlider).translated(bar.pos()), bar.geometry()};
}

// The least contrast between the thumb's middle row and the track just beside
// it, and between the thumb's outermost pixels and the window around the bar.
struct ThumbContrast
{
    // Starts above any real contrast, so that the first pixel measured replaces it.
    double withTrack = 1e9;
    double withWindow = 1e9;
};

ThumbContrast measure(const Photo& photo)
{
    ThumbContrast least;
    const QRect& t = photo.thumb;
    // Two pixels out, because the pixel right beside the thumb can belong to the outline that
    // Fusion draws around it.
    const QRgb track[] = {photo.shot.pixel(t.left() - 2, t.center().y()),
                          photo.shot.pixel(t.right() + 2, t.center().y())};
    // With the bar at 20, 20 this is the window's own background at 15, 15.
    const QRgb window = photo.shot.pixel(photo.bar.left() - 5, photo.bar.top() - 5);
    for (int x = t.left(); x <= t.right(); ++x)
        for (QRgb beside : track)
            least.withTrack =
                std::min(least.withTrack, contrast(photo.shot.pixel(x, t.center().y()), beside));
    for (int y = t.top(); y <= t.bottom(); ++y)
        for (int x = t.left(); x <= t.right(); ++x)
            if (x == t.left() || x == t.right() || y == t.top() || y == t.bottom())
                least.withWindow = std::min(least.withWindow, contrast(photo.shot.pixel(x, y), window));
    return least;
}

TEST_F(ScrollBarTest, ThumbStandsOutFromItsTrackAndTheWindow)
{
    QWidget window;
    auto* bar = new ScrollBar;
    likeHScroll1(*bar);
    const Photo photo = photograph(*bar, window);
    const ThumbContrast least = measure(photo);
    EXPECT_GE(least.withTrack, 3.0) << "thumb against the track beside it";
    EXPECT_GE(least.withWindow, 3.0) << "thumb's edge against the window";
}

// Both editions draw the arrows as wide as the layout says.
// The page draws its sliders from the same figures.
TEST_F(ScrollBarTest, ArrowsAndThumbAreAsWideAsTheLayoutSays)
{
    // The thumb's share of the track is 5 of 205, under 2 pixels even if the track had all 73
    // pixels of the bar, so the style falls back on its minimum length.
    ScrollBar bar;
    likeHScroll1(bar);
    for (QStyle::SubControl arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine})
        EXPECT_EQ(scrollBarPart(&bar, arrow).width(), behaviour::SliderArrowWidth) << arrow;
    // A range of 200 with a page of 5 leaves the thumb at its shortest.
    EXPECT_EQ(scrollBarPart(&bar, QStyle::SC_ScrollBarSlider).width(), behaviour::SliderThumbMinimum);
}

TEST_F(ScrollBarTest, OnlyTheEnabledThumbIsRedrawn)
{
    // Arrows and track stay the platform's own, and a disabled slider looks
    // exactly as a disabled scroll bar of the platform: its faint thumb no
    // longer stands out.
    for (bool enabled : {true, false}) {
        QWidget ours, theirs;
        auto* bar = new ScrollBar;
        auto* plain = new QScrollBar(Qt::Horizontal);
        for (QScrollBar* each : {static_cast<QScrollBar*>(bar), plain}) {
            likeHScroll1(*each);
            each->setEnabled(enabled);
        }
        const Photo mine = photograph(*bar, ours);
        const Photo platform = photograph(*plain, theirs);
        int inThumb = 0, elsewhere = 0;
        for (int y = 0; y < mine.shot.height(); ++y)
            for (int x = 0; x < mine.shot.width(); ++x) {
                if (mine.shot.pixel(x, y) == platform.shot.pixel(x, y))
                    continue;
                // Fusion draws the thumb's outline just outside its place.
                if (enabled && mine.thumb.adjusted(-1, -1, 1, 1).contains(x, y))
                    ++inThumb;
                else if (elsewhere++ < 3)
                    ADD_FAILURE() << (enabled ? "enabled" : "disabled") << ": pixel " << x << "," << y
                                  << " differs from the platform's";
            }
        // The first three stray pixels are named above; this reports the total once. When the bar
        // is disabled, differing pixels inside the thumb count here as well.
        EXPECT_EQ(elsewhere, 0) << (enabled ? "enabled" : "disabled");
        // An enabled thumb must differ somewhere, or the test would pass with nothing redrawn.
        if (enabled)
            EXPECT_GT(inThumb, 0) << "the enabled thumb is redrawn";
        else
            EXPECT_LT(measure(mine).withTrack, 3.0) << "the disabled thumb recedes";
    }
}

} // namespace
