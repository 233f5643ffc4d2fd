// The labels of both desktop windows as they are drawn: a text starts at the
// top of its place and, where the place is taller than its lines, leaves the
// rest of it below, never shared out above and below.

#include "desktop/shell.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// The first and the last row of a label's picture that hold ink: a pixel
// other than the background's.
std::pair<int, int> inkedRows(QLabel& label)
{
    const QImage shot = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = label.palette().color(label.backgroundRole()).rgb();
    int first = -1, last = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != background) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

TEST(Labels, EveryTextStartsAtTheTopOfItsPlace)
{
    Shell shell;
    shell.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell.titleWindow()));
    QTest::mouseClick(shell.titleWindow().continueButton(), Qt::LeftButton);
    ASSERT_NE(shell.simulationWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.simulationWindow()));

    int measured = 0;
    for (QWidget* window :
         {static_cast<QWidget*>(&shell.titleWindow()), static_cast<QWidget*>(shell.simulationWindow())})
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue; // the emblem
            SCOPED_TRACE(label->objectName().toStdString());
            const QFontMetrics metrics(label->font());
            const int lines =
                metrics.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text())
                    .height();
            const int room = label->height() - lines; // below the lines, at the top
            const auto [first, last] = inkedRows(*label);
            ASSERT_GE(first, 0) << "no ink";
            // Above the first line's ink only what its font leaves above capitals.
            EXPECT_LE(first, metrics.ascent() - metrics.capHeight() + 1) << "the text's top";
            if (room >= 4) {
                ++measured;
                EXPECT_LT(last, label->height() - room / 2) << "the room is left below the text";
            }
        }
    EXPECT_GT(measured, 3) << "labels taller than their lines";
}

} // namespace
