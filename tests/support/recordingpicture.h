#pragma once

/// \file A picture that records every call made on it with its arguments, so that what is drawn
/// and in which order can be compared.

#include "platform/picture.h"

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// One call made on the picture, with its arguments exactly as passed.
struct Primitive
{
    enum class Kind { Line, Circle, Print, DrawWidth, FontSize };
    Kind kind = Kind::Line;
    int flags = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a circle keeps its radius in x2
    platform::Colour colour = 0;
    std::string text;

    bool operator==(const Primitive&) const = default;
};

inline Primitive lineCall(int flags, float x1, float y1, float x2, float y2, platform::Colour colour)
{
    return {Primitive::Kind::Line, flags, x1, y1, x2, y2, colour, {}};
}

inline Primitive circleCall(int flags, float x, float y, float radius, platform::Colour colour)
{
    return {Primitive::Kind::Circle, flags, x, y, radius, 0, colour, {}};
}

inline Primitive printCall(std::string text)
{
    return {Primitive::Kind::Print, 0, 0, 0, 0, 0, 0, std::move(text)};
}

inline std::ostream& operator<<(std::ostream& out, const Primitive& p)
{
    switch (p.kind) {
    case Primitive::Kind::Line:
        return out << "line(" << p.flags << ", " << p.x1 << ", " << p.y1 << ", " << p.x2 << ", "
                   << p.y2 << ", colour " << p.colour << ")";
    case Primitive::Kind::Circle:
        return out << "circle(" << p.flags << ", " << p.x1 << ", " << p.y1 << ", r " << p.x2
                   << ", colour " << p.colour << ")";
    case Primitive::Kind::Print:
        return out << "print(\"" << p.text << "\")";
    case Primitive::Kind::DrawWidth:
        return out << "DrawWidth(" << p.x1 << ")";
    case Primitive::Kind::FontSize:
        return out << "FontSize(" << p.x1 << ")";
    }
    return out;
}

// A picture that draws nothing and logs every call, for exact checks of what
// the drawing code hands over.
class RecordingPicture : public platform::Picture
{
public:
    explicit RecordingPicture(float width = 10455.0f, float height = 3735.0f)
        : width_(width), height_(height)
    {
    }

    float widthTwips() const override { return width_; }
    float heightTwips() const override { return height_; }
    void setDrawWidth(int pixels) override
    {
        log.push_back({Primitive::Kind::DrawWidth, 0, float(pixels), 0, 0, 0, 0, {}});
    }
    void setFontSize(float points) override
    {
        log.push_back({Primitive::Kind::FontSize, 0, points, 0, 0, 0, 0, {}});
    }
    void line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour) override
    {
        log.push_back(lineCall(flags, x1, y1, x2, y2, colour));
    }
    void circle(int flags, float x, float y, float radius, platform::Colour colour) override
    {
        log.push_back(circleCall(flags, x, y, radius, colour));
    }
    void print(std::string_view text) override { log.push_back(printCall(std::string(text))); }

    void resize(float width, float height)
    {
        width_ = width;
        height_ = height;
    }

    std::vector<Primitive> log;

private:
    float width_;
    float height_;
};

} // namespace testing_support
