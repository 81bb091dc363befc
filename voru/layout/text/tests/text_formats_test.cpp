/*
 * Pins down the numbers that run and paragraph properties turn into: family, pixel size, line
 * height, letter spacing, colours and strokes. The fixture parses a fragment of run XML and
 * formats it with the current session view and paragraph, so a test changes those first and then
 * asks for a format. The last test feeds unusable numbers both through the XML reader and straight
 * into the property structs, because the formatter has to hold its limits without relying on the
 * reader.
 */
#include "voru/layout/text/text_formats.hpp"

#include "platform/text_system.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace voru {
namespace {

using platform::Rgba;

class TextFormats : public ::testing::Test {
protected:
    // Declared before the session, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    platform::TextSystem text;
    LayoutSession session{text};
    docx::ParagraphProps paragraph;

    docx::RunProps run_of(const std::string& rpr) {
        // Starts from default properties, so whatever the fragment leaves out keeps its default.
        docx::RunProps run;
        run.apply_rpr("<w:rPr>" + rpr + "</w:rPr>");
        return run;
    }
    // Reads the session and the paragraph as they are at the call; a format taken earlier does not
    // follow later changes to them.
    platform::TextFormat format_of(const std::string& rpr) { return run_text_format(session, run_of(rpr), paragraph); }
};

// The two named fonts differ but the family does not: bold and italic alone choose between doc,
// doc-b, doc-i and doc-bi.
TEST_F(TextFormats, FamilyFollowsBoldAndItalicWhateverTheRunsFont) {
    const auto times = format_of("<w:rFonts w:ascii=\"Times New Roman\"/><w:b/><w:i/>");
    const auto courier = format_of("<w:rFonts w:ascii=\"Courier New\"/><w:b/><w:i/>");
    EXPECT_EQ(times.family, courier.family);
    EXPECT_EQ(text.family_name(times.family), "doc-bi");
    EXPECT_EQ(session.families.face_number(times.family), 3);
    EXPECT_EQ(text.family_name(format_of("<w:b/>").family), "doc-b");
    EXPECT_EQ(text.family_name(format_of("<w:i/>").family), "doc-i");
    EXPECT_EQ(text.family_name(format_of("").family), "doc");
    EXPECT_EQ(session.families.face_number(format_of("<w:i/>").family), 2);
    EXPECT_EQ(session.families.face_number(platform::kProportional), 0);
    // Each family measures in its own face, with the symbol face behind it.
    EXPECT_NE(text.measure_char(times.family, 16, U'i'), text.measure_char(format_of("").family, 16, U'i'));
    EXPECT_GT(text.measure_char(times.family, 16, U'\u2713'), 0.0F);
}

// Each size case starts from 24 half points, which is 12 points or 16 pixels at zoom 1. Script
// multiplies by 0.65 to 10.4 and small capitals by 0.8 to 12.8, while full capitals cancel the
// small-capitals reduction.
TEST_F(TextFormats, SizesScaleWithZoomScriptAndSmallCapitals) {
    const struct {
        std::string rpr;
        float size;
    } cases[] = {
        {"<w:sz w:val=\"24\"/>", 16.0F},
        {"<w:sz w:val=\"24\"/><w:vertAlign w:val=\"superscript\"/>", 10.4F},
        {"<w:sz w:val=\"24\"/><w:smallCaps/>", 12.8F},
        {"<w:sz w:val=\"24\"/><w:smallCaps/><w:caps/>", 16.0F},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(format_of(c.rpr).size, c.size) << c.rpr;
    EXPECT_EQ(format_of("<w:vertAlign w:val=\"superscript\"/>").valign, platform::VerticalAlign::Top);
    EXPECT_EQ(format_of("<w:vertAlign w:val=\"subscript\"/>").valign, platform::VerticalAlign::Bottom);
    EXPECT_EQ(format_of("").valign, platform::VerticalAlign::Center);
}

TEST_F(TextFormats, LineHeightFollowsTheParagraphsLineRule) {
    // Zoom 1.5 makes a point 2 pixels, so a w:line of 240 twentieths of a point, 12 points, is 24
    // pixels.
    session.view.zoom = 1.5F;
    paragraph.apply_ppr("<w:pPr><w:spacing w:line=\"240\" w:lineRule=\"exact\"/></w:pPr>");
    // An exact height ignores the font: 18-point and 4-point text both get 24.
    EXPECT_FLOAT_EQ(*format_of("<w:sz w:val=\"36\"/>").line_height, 24.0F);
    EXPECT_FLOAT_EQ(*format_of("<w:sz w:val=\"8\"/>").line_height, 24.0F);

    paragraph.apply_ppr("<w:pPr><w:spacing w:line=\"240\" w:lineRule=\"atLeast\"/></w:pPr>");
    // At 18 points the natural height is 18 × 2 × 1.15 = 41.4, above the minimum; at 4 points it
    // is only 9.2, so the 24 wins.
    EXPECT_FLOAT_EQ(*format_of("<w:sz w:val=\"36\"/>").line_height, 41.4F);
    EXPECT_FLOAT_EQ(*format_of("<w:sz w:val=\"8\"/>").line_height, 24.0F);

    // With no rule named, the spacing is automatic, even though atLeast was applied to the same
    // paragraph before. The value then counts 240ths of a line, so 480 doubles 41.4 to 82.8.
    paragraph.apply_ppr("<w:pPr><w:spacing w:line=\"480\"/></w:pPr>");
    EXPECT_FLOAT_EQ(*format_of("<w:sz w:val=\"36\"/>").line_height, 82.8F);

    session.view.zoom = 1.0F;
    session.view.line_height_factor = kNoLeadingLineHeightFactor;
    // Drops the spacing applied above, so what remains is the natural height with the view's own
    // factor, 1.117 here.
    paragraph = {};
    EXPECT_FLOAT_EQ(*format_of("<w:sz w:val=\"20\"/>").line_height, 10.0F * 1.3333334F * 1.117F);
}

TEST_F(TextFormats, TextSpacingWidensLettersAndLines) {
    // Taken before the flag is set, as the base for the 1.5 factor checked below.
    const auto normal = format_of("<w:sz w:val=\"22\"/>");
    session.view.text_spacing = true;
    const auto spaced = format_of("<w:sz w:val=\"22\"/>");
    // This is 0.08 × 11 points × 1.3333 pixels. A w:spacing of 20 twentieths is one more point,
    // and the two add up instead of one replacing the other.
    EXPECT_FLOAT_EQ(spaced.letter_spacing, 1.1733334F);
    EXPECT_FLOAT_EQ(*spaced.line_height, *normal.line_height * 1.5F);
    EXPECT_FLOAT_EQ(format_of("<w:sz w:val=\"22\"/><w:spacing w:val=\"20\"/>").letter_spacing, 1.3333334F + 1.1733334F);
}

// Black that is set explicitly stays black on a dark page; only a missing or automatic colour
// switches to the light one. A colour that does not parse still counts as set, so it gets the
// default dark ink on either page.
TEST_F(TextFormats, ColoursInLightAndDarkPages) {
    const struct {
        std::string rpr;
        bool dark;
        Rgba colour;
    } cases[] = {
        {"", false, {15, 23, 42, 255}},
        {"<w:color w:val=\"FF0000\"/>", false, {255, 0, 0, 255}},
        {"<w:color w:val=\"auto\"/>", true, {229, 231, 235, 255}},
        {"", true, {229, 231, 235, 255}},
        {"<w:color w:val=\"000000\"/>", true, {0, 0, 0, 255}},
        {"<w:color w:val=\"12345\"/>", true, {15, 23, 42, 255}},
        {"<w:color w:val=\"zz0000\"/>", false, {15, 23, 42, 255}},
    };
    for (const auto& c : cases) {
        session.view.dark_page = c.dark;
        EXPECT_EQ(format_of(c.rpr).colour, c.colour) << c.rpr << " dark " << c.dark;
    }
}

TEST_F(TextFormats, HighlightsUnderlinesAndStrikes) {
    // White has no palette entry, so it leaves the background transparent, and so does LightGray,
    // because names are matched with their case.
    EXPECT_EQ(format_of("<w:highlight w:val=\"white\"/>").background, platform::kTransparent);
    EXPECT_EQ(format_of("<w:highlight w:val=\"LightGray\"/>").background, platform::kTransparent);
    EXPECT_EQ(format_of("<w:highlight w:val=\"lightGray\"/>").background, (Rgba{192, 192, 192, 255}));
    EXPECT_EQ(format_of("<w:highlight w:val=\"darkYellow\"/>").background, (Rgba{128, 128, 0, 255}));
    EXPECT_EQ(format_of("").background, platform::kTransparent);

    const Rgba ink{15, 23, 42, 255};
    const auto plain = format_of("");
    EXPECT_EQ(plain.underline.width, 0.0F);
    EXPECT_EQ(plain.strikethrough.width, 0.0F);
    const auto single = format_of("<w:u w:val=\"single\"/><w:strike/>");
    EXPECT_EQ(single.underline.width, 1.0F);
    EXPECT_EQ(single.underline.colour, ink);
    EXPECT_EQ(single.strikethrough.width, 1.0F);
    // Double strike wins when both strikes are set. A double underline, by contrast, keeps the
    // single width, as the doubling travels in a field of its own.
    EXPECT_EQ(format_of("<w:u w:val=\"double\"/><w:strike/><w:dstrike/>").strikethrough.width, 2.5F);
    EXPECT_EQ(format_of("<w:u w:val=\"double\"/>").underline.width, 1.0F);
}

// The strokes have to carry the faded colour too, or they would stand out against the text. Alpha
// fades like the red channel, and a zero channel stays 0 because the added 0.5 is cut off.
TEST_F(TextFormats, HiddenTextFadesWithItsStrokes) {
    const auto hidden = format_of("<w:vanish/><w:color w:val=\"FF0000\"/><w:u w:val=\"single\"/><w:strike/>");
    const Rgba faded{89, 0, 0, 89};  // trunc(255 × 0.35 + 0.5)
    EXPECT_EQ(hidden.colour, faded);
    EXPECT_EQ(hidden.underline.colour, faded);
    EXPECT_EQ(hidden.strikethrough.colour, faded);
}

// Exactly six digits have to remain once the hashes are gone, in either case: 1a, 2B and 3c give
// 26, 43 and 60. "+12345" has six characters but fails, since a sign is not a digit.
TEST(HexToColour, ReadsSixHexDigitsAfterAnyHashes) {
    const struct {
        std::string text;
        std::optional<Rgba> colour;
    } cases[] = {
        {"FF0000", Rgba{255, 0, 0, 255}},
        {"#ff0000", Rgba{255, 0, 0, 255}},
        {"##1a2B3c", Rgba{26, 43, 60, 255}},
        {"F00", std::nullopt},
        {"FF00000", std::nullopt},
        {"", std::nullopt},
        {"auto", std::nullopt},
        {"#", std::nullopt},
        {"+12345", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(hex_to_colour(c.text), c.colour) << c.text;
}

// Whatever a file or a caller hands over, the text layer gets finite sizes in range.
TEST_F(TextFormats, HostileValuesGiveClampedFiniteFormats) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float scale = 1.3333334F;
    const struct {
        std::string rpr;
        float size;  // expected, in points, before scaling
    } from_file[] = {
        {"<w:sz w:val=\"0\"/>", 0.5F},           {"<w:sz w:val=\"-5\"/>", 0.5F},
        {"<w:sz w:val=\"99999999\"/>", 1638.0F}, {"<w:sz w:val=\"nan\"/>", 10.0F},
        {"<w:sz w:val=\"inf\"/>", 10.0F},        {"<w:sz w:val=\"24\"/><w:spacing w:val=\"999999999\"/>", 12.0F},
    };
    // Sizes are held to 0.5 to 1638 points, while nan and inf in the file leave the default of 10.
    // The huge spacing does not disturb the 12-point size and is itself held to 1584 points.
    for (const auto& c : from_file) {
        const auto format = format_of(c.rpr);
        EXPECT_FLOAT_EQ(format.size, c.size * scale) << c.rpr;
        EXPECT_TRUE(std::isfinite(format.letter_spacing)) << c.rpr;
        EXPECT_LE(std::abs(format.letter_spacing), 1584.0F * scale) << c.rpr;
    }

    // Values that never went through the reader: clamped the same way.
    const struct {
        float size, spacing, line_points, line;
        docx::LineRule rule;
    } direct[] = {
        {nan, nan, nan, nan, docx::LineRule::Auto},          {inf, -inf, inf, inf, docx::LineRule::Exact},
        {-inf, inf, nan, 1.0F, docx::LineRule::Exact},       {0.0F, 1e30F, -inf, -inf, docx::LineRule::AtLeast},
        {1e30F, nan, 1e30F, 1e30F, docx::LineRule::AtLeast},
    };
    // Infinities clamp to the nearer limit, whereas NaN has no nearer limit and needs a fallback;
    // the rows mix both over the three line rules.
    for (const auto& c : direct) {
        docx::RunProps run;
        run.size = c.size;
        run.spacing = c.spacing;
        docx::ParagraphProps para;
        para.line_points = c.line_points;
        para.line = c.line;
        para.line_rule = c.rule;
        for (const float zoom : {nan, inf, 0.0F}) {
            session.view.zoom = zoom;
            session.view.line_height_factor = nan;
            session.view.text_spacing = true;
            const auto format = run_text_format(session, run, para);
            EXPECT_TRUE(std::isfinite(format.size) && std::isfinite(format.letter_spacing) &&
                        std::isfinite(*format.line_height));
            // The bounds are the font limits times a zoom held between 0.1 and 5. The run has no
            // script or small capitals, which would shrink the size further after the clamp.
            EXPECT_GE(format.size, 0.5F * 0.1F * scale);
            EXPECT_LE(format.size, 1638.0F * (5.0F * scale));
            EXPECT_GE(*format.line_height, 0.0F);
        }
    }
}

}  // namespace
}  // namespace voru
