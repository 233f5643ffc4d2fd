/// \file A build tool: writes the outlines of the characters the scale's labels use,
/// read from TrueType fonts, as the C++ table picture/labelglyphs.h declares,
/// so that the desktop and the page draw their labels from the same outlines.
///   kelvaro_label_outlines <face.ttf> <marks.ttf>... <out.cpp>
/// Each character comes from the first font that has it; the face gives the
/// line's metrics and the glyph drawn for a character no font has. Liberation
/// Sans, the face, is under the SIL Open Font License 1.1 and DejaVu Sans, for
/// the Arabic marks it lacks, under the Bitstream Vera licence; both permit
/// embedding them.

#include "picture/outlineglyphs.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Digits, signs and every decimal or group mark a locale may give the number
// text, the Arabic ones included; the spaces carry only an advance.
constexpr std::u32string_view Characters =
    U"0123456789-,.'\u2019 \u00a0\u2009\u202f\u066b\u066c\u2e41";
// Without these no label can be drawn from the table.
constexpr std::u32string_view Needed = U"0123456789-.,";
// Composite glyphs nest; a font whose parts nest deeper than this is taken as broken.
constexpr int DeepestPart = 8;

std::string fontFile;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", fontFile.c_str(), message.c_str());
    std::exit(1);
}

struct Point
{
    int x = 0;
    int y = 0;
    bool onCurve = true;
};
using Contour = std::vector<Point>;

// The font's bytes, read big-endian as TrueType stores them; a read past the
// end is a broken font.
class Font
{
public:
    explicit Font(std::vector<unsigned char> bytes) : bytes_(std::move(bytes))
    {
        for (std::size_t i = 0, count = u16(4); i < count; ++i) {
            const std::size_t entry = 12 + 16 * i;
            need(entry, 16);
            tables_[std::string(reinterpret_cast<const char*>(&bytes_[entry]), 4)] = u32(entry + 8);
        }
    }

    std::size_t table(const std::string& tag) const
    {
        const auto found = tables_.find(tag);
        if (found == tables_.end())
            fail("no " + tag + " table");
        return found->second;
    }

    unsigned u8(std::size_t at) const
    {
        need(at, 1);
        return bytes_[at];
    }
    int i8(std::size_t at) const { return static_cast<std::int8_t>(u8(at)); }
    unsigned u16(std::size_t at) const
    {
        need(at, 2);
        return static_cast<unsigned>(bytes_[at] << 8 | bytes_[at + 1]);
    }
    int i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::size_t u32(std::size_t at) const { return std::size_t{u16(at)} << 16 | u16(at + 2); }

private:
    void need(std::size_t at, std::size_t count) const
    {
        if (at > bytes_.size() || bytes_.size() - at < count)
            fail("ends before offset " + std::to_string(at + count));
    }

    std::vector<unsigned char> bytes_;
    std::map<std::string, std::size_t> tables_;
};

// A TrueType font's line metrics, and its glyphs as advances and outlines.
class Outlines
{
public:
    explicit Outlines(const Font& font) : font_(font)
    {
        const std::size_t head = font.table("head");
        unitsPerEm = static_cast<int>(font.u16(head + 18));
        longOffsets_ = font.i16(head + 50) == 1;
        const std::size_t hhea = font.table("hhea");
        ascent = font.i16(hhea + 4);
        descent = -font.i16(hhea + 6);
        advanceCount_ = font.u16(hhea + 34);
        if (advanceCount_ == 0)
            fail("no advances in hhea");
        findUnicodeMap();
    }

    // A character's glyph through the Unicode subtable, format 4; 0 when the font lacks it.
    unsigned glyphIndex(char32_t code) const
    {
        if (code > 0xffff)
            return 0;
        const std::size_t ends = map_ + 14;
        const std::size_t starts = ends + 2 * segments_ + 2;
        const std::size_t deltas = starts + 2 * segments_;
        const std::size_t rangeOffsets = deltas + 2 * segments_;
        for (std::size_t s = 0; s < segments_; ++s) {
            if (code > font_.u16(ends + 2 * s))
                continue;
            const unsigned start = font_.u16(starts + 2 * s);
            if (code < start)
                return 0;
            const int delta = font_.i16(deltas + 2 * s);
            const unsigned rangeOffset = font_.u16(rangeOffsets + 2 * s);
            if (rangeOffset == 0)
                return static_cast<unsigned>(static_cast<int>(code) + delta) & 0xffff;
            const unsigned glyph = font_.u16(rangeOffsets + 2 * s + rangeOffset + 2 * (code - start));
            return glyph == 0 ? 0 : static_cast<unsigned>(static_cast<int>(glyph) + delta) & 0xffff;
        }
        return 0;
    }

    unsigned advance(unsigned glyph) const
    {
        return font_.u16(font_.table("hmtx") + 4 * std::min(glyph, advanceCount_ - 1));
    }

    // A glyph's contours in font units, y up. A composite glyph takes its
    // parts' contours, each moved by its offset.
    std::vector<Contour> outline(unsigned glyph, int depth = 0) const
    {
        if (depth > DeepestPart)
            fail("glyph " + std::to_string(glyph) + " nests its parts too deep");
        const std::size_t loca = font_.table("loca");
        const std::size_t start =
            longOffsets_ ? font_.u32(loca + 4 * glyph) : 2 * font_.u16(loca + 2 * glyph);
        const std::size_t end =
            longOffsets_ ? font_.u32(loca + 4 * glyph + 4) : 2 * font_.u16(loca + 2 * glyph + 2);
        if (start == end)
            return {}; // a space
        const std::size_t at = font_.table("glyf") + start;
        const int contourCount = font_.i16(at);
        if (contourCount < 0)
            return composite(glyph, at + 10, depth);

        std::vector<unsigned> ends;
        for (int c = 0; c < contourCount; ++c)
            ends.push_back(font_.u16(at + 10 + 2 * static_cast<std::size_t>(c)));
        const std::size_t pointCount = contourCount > 0 ? ends.back() + 1 : 0;
        std::size_t p = at + 10 + 2 * static_cast<std::size_t>(contourCount);
        p += 2 + font_.u16(p); // the hinting instructions, unused
        std::vector<unsigned> flags;
        while (flags.size() < pointCount) {
            const unsigned flag = font_.u8(p++);
            flags.push_back(flag);
            if (flag & 8)
                for (unsigned repeat = font_.u8(p++); repeat > 0; --repeat)
                    flags.push_back(flag);
        }
        flags.resize(pointCount);
        // x then y, each a delta: a byte with its sign in a flag, or a word,
        // or the same as the last.
        const auto coordinates = [&](unsigned shortBit, unsigned sameBit) {
            std::vector<int> values;
            int value = 0;
            for (const unsigned flag : flags) {
                if (flag & shortBit) {
                    value += (flag & sameBit ? 1 : -1) * static_cast<int>(font_.u8(p++));
                } else if (!(flag & sameBit)) {
                    value += font_.i16(p);
                    p += 2;
                }
                values.push_back(value);
            }
            return values;
        };
        const std::vector<int> xs = coordinates(2, 16);
        const std::vector<int> ys = coordinates(4, 32);
        std::vector<Contour> contours;
        std::size_t first = 0;
        for (const unsigned last : ends) {
            if (last < first || last >= pointCount)
                fail("glyph " + std::to_string(glyph) + " has its contours out of order");
            Contour contour;
            for (std::size_t i = first; i <= last; ++i)
                contour.push_back({xs[i], ys[i], (flags[i] & 1) == 1});
            contours.push_back(std::move(contour));
            first = last + 1;
        }
        return contours;
    }

    int unitsPerEm = 0;
    int ascent = 0;
    int descent = 0;

private:
    void findUnicodeMap()
    {
        const std::size_t cmap = font_.table("cmap");
        bool found = false;
        for (std::size_t i = 0, count = font_.u16(cmap + 2); i < count; ++i) {
            const std::size_t record = cmap + 4 + 8 * i;
            const unsigned platform = font_.u16(record);
            const unsigned encoding = font_.u16(record + 2);
            const std::size_t at = cmap + font_.u32(record + 4);
            if (((platform == 3 && encoding == 1) || platform == 0) && font_.u16(at) == 4) {
                map_ = at;
                found = true;
            }
        }
        if (!found)
            fail("no Unicode cmap subtable of format 4");
        segments_ = font_.u16(map_ + 6) / 2;
    }

    std::vector<Contour> composite(unsigned glyph, std::size_t at, int depth) const
    {
        std::vector<Contour> contours;
        for (bool more = true; more;) {
            const unsigned flags = font_.u16(at);
            const unsigned part = font_.u16(at + 2);
            const bool words = flags & 1;
            const int dx = words ? font_.i16(at + 4) : font_.i8(at + 4);
            const int dy = words ? font_.i16(at + 6) : font_.i8(at + 5);
            if (!(flags & 2) || flags & (8 | 0x40 | 0x80))
                fail("glyph " + std::to_string(glyph) +
                     " places a part by points or scales it, which this reader does not take");
            for (Contour contour : outline(part, depth + 1)) {
                for (Point& point : contour) {
                    point.x += dx;
                    point.y += dy;
                }
                contours.push_back(std::move(contour));
            }
            at += words ? 8 : 6;
            more = (flags & 0x20) != 0;
        }
        return contours;
    }

    const Font& font_;
    bool longOffsets_ = false;
    unsigned advanceCount_ = 0;
    std::size_t map_ = 0;
    std::size_t segments_ = 0;
};

struct Glyph
{
    char32_t code = 0;
    unsigned advance = 0;
    std::size_t firstContour = 0;
    std::size_t endContour = 0;
};

// Items as the table's rows, perRow to a line.
std::string rows(const std::vector<std::string>& items, std::size_t perRow)
{
    std::string lines;
    for (std::size_t i = 0; i < items.size(); i += perRow) {
        lines += "   ";
        for (std::size_t k = i; k < std::min(items.size(), i + perRow); ++k)
            lines += " " + items[k] + ",";
        lines += "\n";
    }
    return lines;
}

std::string hex(char32_t code)
{
    std::ostringstream text;
    text << std::hex << static_cast<unsigned long>(code);
    return text.str();
}

// A font file's bytes; fontFile names it in what fail() says.
Font readFont(const std::string& file)
{
    fontFile = file;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail("cannot be read");
    return Font(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <face.ttf> [<marks.ttf>...] <out.cpp>\n",
                     argc > 0 ? argv[0] : "kelvaro_label_outlines");
        return 2;
    }
    std::vector<Font> fonts;
    for (int i = 1; i < argc - 1; ++i)
        fonts.push_back(readFont(argv[i]));
    std::vector<Outlines> faces;
    faces.reserve(fonts.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        fontFile = argv[i + 1];
        faces.emplace_back(fonts[i]);
        // The table holds one em; a glyph of another would need its points scaled.
        if (faces[i].unitsPerEm != faces[0].unitsPerEm)
            fail("has " + std::to_string(faces[i].unitsPerEm) + " units to the em, not " +
                 std::to_string(faces[0].unitsPerEm) + " as " + argv[1]);
    }

    std::vector<Glyph> glyphs;
    std::vector<Point> points;
    std::vector<std::size_t> contourEnds;
    const auto add = [&](char32_t code, const Outlines& face, unsigned glyph) {
        const std::size_t firstContour = contourEnds.size();
        for (const Contour& contour : face.outline(glyph)) {
            points.insert(points.end(), contour.begin(), contour.end());
            contourEnds.push_back(points.size());
        }
        glyphs.push_back({code, face.advance(glyph), firstContour, contourEnds.size()});
    };
    fontFile = argv[1];
    add(picture::MissingCharacter, faces[0], 0);
    for (const char32_t code : Characters)
        for (std::size_t i = 0; i < faces.size(); ++i) {
            fontFile = argv[i + 1];
            if (const unsigned glyph = faces[i].glyphIndex(code); glyph != 0) {
                add(code, faces[i], glyph);
                break;
            }
        }
    fontFile = argv[1];
    for (const char32_t code : Needed) {
        bool present = false;
        for (const Glyph& glyph : glyphs)
            present = present || glyph.code == code;
        if (!present)
            fail("no glyph for '" + std::string(1, static_cast<char>(code)) + "'");
    }

    std::vector<std::string> pointRows;
    for (const Point& p : points)
        pointRows.push_back("{" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                            (p.onCurve ? "true" : "false") + "}");
    std::vector<std::string> endRows;
    for (const std::size_t end : contourEnds)
        endRows.push_back(std::to_string(end));
    std::vector<std::string> glyphRows;
    for (const Glyph& g : glyphs)
        glyphRows.push_back("{0x" + hex(g.code) + ", " + std::to_string(g.advance) + ", " +
                            std::to_string(g.firstContour) + ", " + std::to_string(g.endContour) + "}");

    std::string names;
    for (int i = 1; i < argc - 1; ++i) {
        const std::string file = argv[i];
        names += (i > 1 ? ", " : "") + file.substr(file.find_last_of('/') + 1);
    }
    // Written aside and then put in place, so that a failed run leaves no table that looks whole.
    const std::string target = argv[argc - 1];
    const std::string part = target + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << "// Written by kelvaro_label_outlines from " << names << "; not to be edited.\n"
        << "// Liberation Sans is under the SIL Open Font License 1.1, DejaVu Sans under the Bitstream\n"
        << "// Vera licence; both permit embedding them.\n"
        << "#include \"picture/labelglyphs.h\"\n\n"
        << "namespace picture {\nnamespace {\n\n"
        << "constexpr OutlinePoint points[] = {\n"
        << rows(pointRows, 6) << "};\n"
        << "constexpr std::uint16_t contourEnds[] = {\n"
        << rows(endRows, 16) << "};\n"
        << "constexpr OutlineGlyph glyphs[] = {\n"
        << rows(glyphRows, 3) << "};\n\n"
        << "} // namespace\n\n"
        << "constinit const OutlineFont labelGlyphs{" << faces[0].unitsPerEm << ", " << faces[0].ascent
        << ", " << faces[0].descent << ", glyphs, contourEnds, points};\n\n"
        << "} // namespace picture\n";
    out.close();
    if (!out || std::rename(part.c_str(), target.c_str()) != 0)
        fail("the table could not be written to " + target);
    return 0;
}
