#include "behaviour/layout.h"
#include "behaviour/slider.h"
#include "support/slidertable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using behaviour::SliderBar;
using behaviour::SliderKey;

// A name outside the map becomes SliderKey::Other instead of failing, so a row can press a key
// that has no entry here.
SliderKey keyNamed(const std::string& name)
{
    static const std::map<std::string, SliderKey> keys = {
        {"Left", SliderKey::Left},     {"Right", SliderKey::Right},       {"Up", SliderKey::Up},
        {"Down", SliderKey::Down},     {"PageUp", SliderKey::PageUp},     {"PageDown", SliderKey::PageDown},
        {"Home", SliderKey::Home},     {"End", SliderKey::End}};
    const auto found = keys.find(name);
    return found == keys.end() ? SliderKey::Other : found->second;
}

// The least a front end does with the model: it holds the value, the thumb's place while it is
// dragged, what the pointer holds and the repeat's timer, and asks the model for every rule.
class ModelFrontEnd
{
public:
    explicit ModelFrontEnd(int number) : bar_(SliderBar::of(number)) {}

    int value() const { return value_; }

    // Plays one event: the first word picks the action and the rest are its arguments. A missing
    // argument makes at() throw.
    void apply(const std::vector<std::string>& words)
    {
        const std::string& verb = words.at(0);
        if (verb == "set") {
            value_ = position_ = bar_.clamped(std::stoi(words.at(1)));
        } else if (verb == "key") {
            // Shift alone is not a shortcut; another word in third place is.
            const bool shortcut = words.size() > 2 && words[2] != "shift";
            const std::optional<int> next =
                bar_.afterKey(value_, keyNamed(words.at(1)), shortcut, held_ == Held::Thumb);
            // A key that leaves the value as it is must not touch position_, or it would pull a
            // dragged thumb back from where the pointer has it.
            if (next && *next != value_)
                value_ = position_ = *next;
        } else if (verb == "down") {
            press(words);
        } else if (verb == "move") {
            // Moves are relative and add up even when no thumb is held, so a held track press
            // pages towards the pointer's new place.
            pointer_ += std::stod(words.at(1));
            if (held_ == Held::Thumb)
                position_ = bar_.valueAtThumb(pointer_ - grip_);
        } else if (verb == "wait") {
            wait(std::stoi(words.at(1)));
        } else if (verb == "up") {
            // A drag reaches value_ only here; until then value() still gives the value from
            // before it.
            if (held_ == Held::Thumb)
                value_ = position_;
            held_ = Held::None;
        } else {
            FAIL() << "no event " << verb;
        }
    }

private:
    enum class Held { None, Lower, Raise, Track, Thumb };

    void press(const std::vector<std::string>& words)
    {
        const std::string& where = words.at(1);
        // The button is the last word, and anything but "right" or "middle" counts as primary.
        // Other buttons place the pointer but hold nothing.
        const bool primary = words.back() != "right" && words.back() != "middle";
        const double start = bar_.thumbOffset(value_);
        if (where == "lower" || where == "raise") {
            pointer_ = where == "lower" ? -behaviour::SliderArrowWidth / 2.0
                                        : bar_.track() + behaviour::SliderArrowWidth / 2.0;
        } else if (where == "thumb") {
            pointer_ = start + bar_.thumbLength() / 2;
        } else if (where == "thumb-start") {
            pointer_ = start;
        } else if (where == "thumb-end") {
            pointer_ = start + bar_.thumbLength();
        } else if (where == "before-thumb") {
            pointer_ = start - 1;
        } else if (where == "track") {
            pointer_ = std::stod(words.at(2));
        } else {
            FAIL() << "no place " << where;
        }
        if (!primary)
            return;
        // The pointer's place decides what is held, not the word in the row. At the minimum the
        // thumb starts at 0, so "before-thumb" gives -1 and holds the lower arrow.
        if (pointer_ < 0) {
            held_ = Held::Lower;
        } else if (pointer_ >= bar_.track()) {
            // sideOf is asked only for a pointer within the track. Its answer stays in side_, so
            // repeats keep the direction of the press.
            held_ = Held::Raise;
        } else if ((side_ = bar_.sideOf(value_, pointer_)) == 0) {
            held_ = Held::Thumb;
            // Keeping the distance from the thumb's start stops the thumb from jumping to the
            // pointer on the first move.
            grip_ = pointer_ - start;
            return;
        } else {
            held_ = Held::Track;
        }
        // The first step comes with the press itself; the longer or shorter waits apply only to
        // the repeats.
        step();
        due_ = behaviour::SliderRepeatDelay;
    }

    void step()
    {
        if (held_ == Held::Lower)
            value_ = bar_.arrowStep(value_, -1);
        else if (held_ == Held::Raise)
            value_ = bar_.arrowStep(value_, 1);
        else if (held_ == Held::Track)
            value_ = bar_.pageTowards(value_, pointer_, side_);
        position_ = value_;
    }

    void wait(int milliseconds)
    {
        if (held_ == Held::None || held_ == Held::Thumb)
            return;
        // One wait can cover several repeats, so the time left over is carried on. The interval
        // must be above zero for the loop to end.
        while (milliseconds >= due_) {
            milliseconds -= due_;
            step();
            due_ = behaviour::SliderRepeatInterval;
        }
        // A wait cut short still counts: with 50 due, waiting 30 leaves 20, and a further 20 then
        // steps.
        due_ -= milliseconds;
    }

    SliderBar bar_;
    int value_ = 0;
    int position_ = 0;
    Held held_ = Held::None;
    double pointer_ = 0; // layout pixels from the track's start
    double grip_ = 0;    // where on the thumb it was taken
    int side_ = 0;
    int due_ = 0; // milliseconds until the held press steps again
};

class SliderCaseTest : public ::testing::TestWithParam<testing_support::SliderCase>
{};

TEST_P(SliderCaseTest, EndsAtTheValueTheTableGives)
{
    const testing_support::SliderCase& row = GetParam();
    ModelFrontEnd front(row.slider);
    for (const std::string& event : row.events) {
        front.apply(testing_support::wordsOf(event));
        // FAIL only returns from the helper it is in, so the row has to be stopped here after an
        // unknown event or place.
        ASSERT_FALSE(HasFatalFailure()) << event;
    }
    EXPECT_EQ(front.value(), row.value) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SliderCaseTest, ::testing::ValuesIn(testing_support::sliderCasesOrFailure()),
                         [](const ::testing::TestParamInfo<testing_support::SliderCase>& info) {
                             return testing_support::caseName(info.param);
                         });

// The thumb lies inside the track at every value, moves up with the value, and a thumb dragged
// to the place of a value lands on that value.
TEST(SliderBarTest, ThumbPlacesAndDraggedValuesAgreeAtEveryValue)
{
    for (int number = 1; number <= behaviour::SliderCount; ++number) {
        const SliderBar bar = SliderBar::of(number);
        const behaviour::SliderRange& range = bar.range();
        // Below the first offset of 0, so the strict comparison also holds at the minimum.
        double last = -1;
        for (int value = range.minimum; value <= range.maximum; ++value) {
            const double offset = bar.thumbOffset(value);
            EXPECT_GT(offset, last) << "HScroll" << number << " at " << value;
            EXPECT_LE(offset + bar.thumbLength(), bar.track()) << "HScroll" << number << " at " << value;
            EXPECT_EQ(bar.valueAtThumb(offset), value) << "HScroll" << number;
            last = offset;
        }
        EXPECT_EQ(bar.thumbOffset(range.minimum), 0) << "HScroll" << number;
        EXPECT_EQ(bar.thumbOffset(range.maximum) + bar.thumbLength(), bar.track()) << "HScroll" << number;
    }
}

} // namespace
