// The sliders' look as the desktop draws it: the thumb resting and held, each
// standing out from the window by its own contrast, and the focus mark in the
// palette's highlight, or, where that highlight hardly shows on the window, in
// a shade that does.

#include "desktop/focusmark.h"
#include "desktop/scrollbar.h"
#include "windowtesting.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

using testing_support::scrollBarPart;
using testing_support::sendMouse;

namespace {

using testing_support::contrast;


// Fusion in its standard palette, as the program gets it, with the window,
// its text and the highlight a test sets; HScroll1 on a window of its own,
// with the window's focus mark.
class LookTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void SetUp() override { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void setColours(QColor window, QColor text, QColor highlight)
    {
        QPalette palette = QApplication::style()->standardPalette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Highlight, highlight);
        QApplication::setPalette(palette);
    }

    void showBar()
    {
        holder = std::make_unique<QWidget>();
        bar = new ScrollBar(holder.get());
        new FocusMark(*holder); // the holder's, as each window has its own
        bar->setRange(-100, 100);
        bar->setSingleStep(1);
        bar->setPageStep(5);
        bar->setValue(0);
        bar->setGeometry(20, 20, 73, 17);
        holder->resize(120, 60);
        holder->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(holder.get()));
        bar->clearFocus();
    }

    QImage photo() { return holder->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb window() { return photo().pixel(3, 3); }

    // The colours of the thumb's inside, by how many pixels have each.
    std::map<QRgb, int> thumbColours()
    {
        const QImage shot = photo();
        const QRect thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).translated(bar->pos());
        std::map<QRgb, int> colours;
        for (int y = thumb.top() + 1; y < thumb.bottom(); ++y)
            for (int x = thumb.left() + 1; x < thumb.right(); ++x)
                ++colours[shot.pixel(x, y)];
        return colours;
    }

    static QRgb most(const std::map<QRgb, int>& colours)
    {
        return std::max_element(colours.begin(), colours.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }

    std::unique_ptr<QWidget> holder;
    ScrollBar* bar = nullptr; // the holder's
};

// Resting, the thumb is the shade nearest the window that stands out from it
// by 4.5:1; held by the pointer, the one at 7:1: darker, and never the other
// way round, nor while an arrow is held.
TEST_F(LookTest, TheThumbStandsOutAt4point5To1AndHeldAt7To1)
{
    showBar();
    const QRgb around = window();
    const QRgb resting = most(thumbColours());
    const QPoint thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    sendMouse(bar, QEvent::MouseButtonPress, thumb, Qt::LeftButton);
    ASSERT_TRUE(bar->isSliderDown());
    const QRgb held = most(thumbColours());
    sendMouse(bar, QEvent::MouseButtonRelease, thumb, Qt::NoButton);
    const QRgb released = most(thumbColours());

    // Within a step of the shades that reach the ratios.
    EXPECT_GE(contrast(resting, around), 4.5);
    EXPECT_LT(contrast(resting, around), 5.0);
    EXPECT_GE(contrast(held, around), 7.0);
    EXPECT_LT(contrast(held, around), 7.8);
    EXPECT_EQ(released, resting) << "let go, the thumb rests again";

    // An arrow held down holds no thumb.
    const QPoint arrow = scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center();
    sendMouse(bar, QEvent::MouseButtonPress, arrow, Qt::LeftButton);
    EXPECT_EQ(most(thumbColours()), resting) << "with an arrow held";
    sendMouse(bar, QEvent::MouseButtonRelease, arrow, Qt::NoButton);
}

// The mark is every pixel the focus changes. In the standard palette the
// highlight stands out from the window and is the mark's colour; a faint
// highlight gives way to a shade of the text at 4.5:1, in a light palette and
// in a dark one.
TEST_F(LookTest, TheFocusMarkTakesTheHighlightOrAShadeThatShowsWhereTheHighlightIsFaint)
{
    const struct
    {
        const char* name;
        QColor window, text, highlight;
        bool highlightShows;
    } cases[] = {
        {"a light palette, a strong highlight", QColor(0xef, 0xef, 0xef), Qt::black, QColor(0x30, 0x8c, 0xc6),
         true},
        {"a light palette, a faint highlight", QColor(0xef, 0xef, 0xef), Qt::black, QColor(0xd0, 0xe0, 0xf0),
         false},
        {"a dark palette, a faint highlight", QColor(0x30, 0x30, 0x30), Qt::white, QColor(0x40, 0x48, 0x60),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setColours(c.window, c.text, c.highlight);
        showBar();
        const QRgb around = window();
        ASSERT_EQ(around, c.window.rgb()) << "the window in the palette's colour";
        const QImage unfocused = photo();
        bar->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(bar->hasFocus());
        const QImage focused = photo();
        std::map<QRgb, int> mark;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y))
                    ++mark[focused.pixel(x, y)];
        ASSERT_FALSE(mark.empty()) << "no mark";
        EXPECT_EQ(mark.size(), 1u) << "one colour";
        const QRgb colour = most(mark);
        if (c.highlightShows) {
            EXPECT_EQ(colour, c.highlight.rgb()) << "the highlight";
        } else {
            EXPECT_NE(colour, c.highlight.rgb()) << "not the faint highlight";
            EXPECT_GE(contrast(colour, around), 4.5) << "a shade that shows";
            EXPECT_LT(contrast(colour, around), 5.0) << "the nearest that shows";
        }
    }
}

} // namespace
