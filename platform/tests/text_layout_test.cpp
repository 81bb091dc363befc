/*
 * Lays out small jobs with the embedded fonts and checks what the galley gives back: glyph
 * positions, row sizes, the job's text and sections, and the way between points and character
 * indices. Expected sizes come from set line heights or from the text system's own measures, so no
 * font figure is written down. Many tests copy a first reading with read_galley(), call
 * forget_recent_glyphs() and compare a second reading with expect_same_reading(). The first
 * reading must come before the forgetting, or there would be nothing to hold the rebuilt glyphs
 * against.
 */
#include "docx/xml/utf8.hpp"
#include "platform/tests/document_fonts.hpp"
#include "platform/text_system.hpp"

#include <array>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    TextSystem text;
    // Initialised from text, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    testing::DocumentFamilies doc = testing::register_document_fonts(text);

    // Leaves every other field at its default; tests set line height, spacing and alignment on the
    // result where they need them.
    TextFormat format(FamilyId family, float size) const {
        TextFormat f;
        f.family = family;
        f.size = size;
        return f;
    }

    // Two lines of one paragraph, "one two three" with "two" in `middle` and "three" in
    // `spaced`, then "new tree" with "tree" in `spaced`.
    std::array<LayoutJob, 2> paragraph_lines(const TextFormat& middle, const TextFormat& spaced) const {
        std::array<LayoutJob, 2> lines;
        lines[0].append("one ", 0, format(doc.regular, 16));
        lines[0].append("two", 2.5f, middle);
        lines[0].append(" three", 2.5f, spaced);
        lines[1].append("new ", 0, format(doc.regular, 16));
        lines[1].append("tree", 1.25f, spaced);
        return lines;
    }
};

// Two sections with their own leading space, size and spacing share one row, and the expected x is
// summed up alongside the glyphs.
TEST_F(TextLayoutTest, PlacesGlyphsAtTheRunningSumOfLeadingSpaceAdvanceAndLetterSpacing) {
    TextFormat spaced = format(doc.bold, 20);
    spaced.letter_spacing = 1.5f;
    LayoutJob job;
    job.append("Ab", 3, format(doc.regular, 16));
    job.append("c d", 7.25f, spaced);
    job.append("", 100, format(doc.regular, 16));  // leading space with no glyph after it
    const auto galley = text.layout(std::move(job));

    const Kept<Row> rows = galley->rows();
    ASSERT_EQ(rows.size(), 1u);
    const Row& row = rows.front();
    ASSERT_EQ(row.glyphs.size(), 5u);
    float x = 3;
    // Checks one glyph and then moves x past it, so the calls must follow the glyph order, and the
    // second section's leading space has to be added between b and c.
    const auto expect_next = [&](std::size_t i, char32_t c, FamilyId family, float size, float spacing) {
        SCOPED_TRACE(i);
        const Glyph& glyph = row.glyphs[i];
        EXPECT_EQ(glyph.chr, c);
        EXPECT_FLOAT_EQ(glyph.x, x);
        // Compared exactly: the advance is the measured one, with letter spacing added to the
        // position and not to the advance.
        EXPECT_EQ(glyph.advance, text.measure_char(family, size, c));
        x += glyph.advance + spacing;
    };
    expect_next(0, U'A', doc.regular, 16, 0);
    expect_next(1, U'b', doc.regular, 16, 0);
    x += 7.25f;
    expect_next(2, U'c', doc.bold, 20, 1.5f);
    expect_next(3, U' ', doc.bold, 20, 1.5f);
    expect_next(4, U'd', doc.bold, 20, 1.5f);
    EXPECT_EQ(row.glyphs[2].section, 1u);
    // By now x includes the letter spacing after the d, so the row's width counts it too. The 100
    // of the empty section is not in it.
    EXPECT_FLOAT_EQ(row.rect.width, x);
    EXPECT_FLOAT_EQ(galley->size().width, x);
    EXPECT_EQ(galley->job().text, "Abc d");
}

// Three line feeds make four rows: "ab", an empty one, "cd" and another empty one after the last
// line feed. The feeds give no glyphs but mark the row they end.
TEST_F(TextLayoutTest, LineFeedsStartRowsWithoutGlyphs) {
    LayoutJob job;
    job.append("ab\n\ncd\n", 0, format(doc.regular, 16));
    const auto galley = text.layout(std::move(job));

    const float height = text.font_metrics(doc.regular, 16).row_height;
    const Kept<Row> rows = galley->rows();
    ASSERT_EQ(rows.size(), 4u);
    const std::size_t glyphs[] = {2, 0, 2, 0};
    const bool newline[] = {true, true, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        EXPECT_EQ(row.glyphs.size(), glyphs[i]);
        EXPECT_EQ(row.ends_with_newline, newline[i]);
        EXPECT_FLOAT_EQ(row.rect.y, height * static_cast<float>(i));
        EXPECT_FLOAT_EQ(row.rect.height, height);
        // The empty rows have no first glyph to look at.
        if (!row.glyphs.empty()) {
            EXPECT_EQ(row.glyphs.front().x, 0.0f);
        }
    }
    EXPECT_EQ(rows[2].glyphs.front().chr, U'c');
    EXPECT_FLOAT_EQ(galley->size().height, 4 * height);
}

// A section without glyphs does not count beside one that has some: 10 with "a" wins over 50 with
// nothing. When no section has glyphs, the row takes the first one's height, 24, and not the
// taller 50.
TEST_F(TextLayoutTest, RowHeightIsTheTallestSectionWithGlyphsInTheRow) {
    // The second section of each case is set at size 20, so this is its height when it has no line
    // height of its own.
    const float natural_20 = text.font_metrics(doc.regular, 20).row_height;
    struct Case {
        const char* what;
        // An empty value leaves the section at the natural height of its font.
        std::optional<float> first, second;
        const char* first_text;
        const char* second_text;
        float expected;
    };
    const Case cases[] = {
        {"line heights", 24, 30, "a", "b", 30},
        {"larger first", 40, 30, "a", "b", 40},
        {"natural height of the second", 10, std::nullopt, "a", "b", natural_20},
        {"empty section does not count", 10, 50, "a", "", 10},
        {"row without glyphs takes its first section", 24, 50, "", "", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextFormat first = format(doc.regular, 16);
        first.line_height = c.first;
        TextFormat second = format(doc.regular, 20);
        second.line_height = c.second;
        LayoutJob job;
        job.append(c.first_text, 0, first);
        job.append(c.second_text, 0, second);
        const auto galley = text.layout(std::move(job));
        ASSERT_EQ(galley->rows().size(), 1u);
        EXPECT_FLOAT_EQ(galley->rows().front().rect.height, c.expected);
    }
}

// The section's leading space of 5 adds no width, as no glyph follows it, and any point in the row
// gives index 0.
TEST_F(TextLayoutTest, EmptyJobIsOneRowOfItsLineHeight) {
    TextFormat f = format(doc.regular, 16);
    f.line_height = 24;
    LayoutJob job;
    job.append("", 5, f);
    const auto galley = text.layout(std::move(job));
    ASSERT_EQ(galley->rows().size(), 1u);
    EXPECT_EQ(galley->rows().front().rect.height, 24.0f);
    EXPECT_EQ(galley->rows().front().rect.width, 0.0f);
    EXPECT_EQ(galley->size().height, 24.0f);
    EXPECT_EQ(galley->x_of_char(0), 0.0f);
    EXPECT_EQ(galley->cursor_from_pos(30, 5), 0u);
}

// The line feed belongs to the tall section but is no glyph, so the row it ends keeps the height
// of "a", and the 50 shows in the row it starts.
TEST_F(TextLayoutTest, EmptyRowAfterALineFeedTakesTheLineFeedsSection) {
    TextFormat tall = format(doc.regular, 16);
    tall.line_height = 50;
    LayoutJob job;
    job.append("a", 0, format(doc.regular, 16));
    job.append("\n", 0, tall);
    const auto galley = text.layout(std::move(job));
    ASSERT_EQ(galley->rows().size(), 2u);
    EXPECT_FLOAT_EQ(galley->rows()[0].rect.height, text.font_metrics(doc.regular, 16).row_height);
    EXPECT_EQ(galley->rows()[1].rect.height, 50.0f);
}

// What a galley gives when read: its job and every placed glyph.
struct GalleyReading {
    LayoutJob job;
    std::vector<Glyph> glyphs;
    std::vector<std::pair<std::size_t, bool>> rows;  // glyphs and line feed of each
};

// Copies everything out, so the reading stays valid after the galley lets its glyphs go. The
// glyphs of all rows go into one list, and the counts tell where each row ends: "ab\ncd" gives
// four glyphs and the rows (2, true) and (2, false).
GalleyReading read_galley(const Galley& galley) {
    GalleyReading reading{galley.job(), {}, {}};
    const Kept<Row> rows = galley.rows();
    for (const Row& row : rows) {
        reading.glyphs.insert(reading.glyphs.end(), row.glyphs.begin(), row.glyphs.end());
        reading.rows.emplace_back(row.glyphs.size(), row.ends_with_newline);
    }
    return reading;
}

// Positions are compared exactly and not within a tolerance, since placing the glyphs again must
// repeat the same arithmetic. The size checks come before the loops that index both sides; a
// failed one leaves this helper but not the calling test. Row rectangles are not compared.
void expect_same_reading(const GalleyReading& again, const GalleyReading& before) {
    EXPECT_EQ(again.job.text, before.job.text);
    ASSERT_EQ(again.job.sections.size(), before.job.sections.size());
    for (std::size_t i = 0; i < again.job.sections.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again.job.sections[i].begin, before.job.sections[i].begin);
        EXPECT_EQ(again.job.sections[i].end, before.job.sections[i].end);
        EXPECT_EQ(again.job.sections[i].leading_space, before.job.sections[i].leading_space);
        EXPECT_EQ(again.job.sections[i].format, before.job.sections[i].format);
    }
    EXPECT_EQ(again.rows, before.rows);
    ASSERT_EQ(again.glyphs.size(), before.glyphs.size());
    for (std::size_t k = 0; k < again.glyphs.size(); ++k) {
        SCOPED_TRACE(k);
        const Glyph& glyph = again.glyphs[k];
        const Glyph& first = before.glyphs[k];
        EXPECT_EQ(glyph.chr, first.chr);
        EXPECT_EQ(glyph.x, first.x);
        EXPECT_EQ(glyph.y, first.y);
        EXPECT_EQ(glyph.advance, first.advance);
        EXPECT_EQ(glyph.section, first.section);
        EXPECT_EQ(glyph.face, first.face);
        EXPECT_EQ(glyph.glyph_id, first.glyph_id);
    }
}

// A galley keeps its text, its sections and its glyphs' font choices packed, and makes
// the job and the placed glyphs again whenever they were let go: everything must come
// out as the first reading gave it, for a galley alone, for galleys indexing a palette
// they share and for one that the palette lacks a choice of (it keeps its own).
TEST_F(TextLayoutTest, GlyphsPlacedAgainAfterBeingLetGoAreTheSameBitForBit) {
    // Sizes and spacings such as 19.3 and 0.7 have no exact float value, so a sum taken in another
    // order or from a rounded number can differ in its last bits and be caught.
    TextFormat spaced = format(doc.bold, 19.3f);
    spaced.letter_spacing = 0.7f;
    TextFormat raised = format(doc.regular, 9.1f);
    raised.valign = VerticalAlign::Center;
    TextFormat tall = format(doc.regular, 13);
    tall.line_height = 31.5f;
    tall.valign = VerticalAlign::Top;
    LayoutJob job;
    // This job mixes a tab, line feeds, a malformed byte, an empty section with leading space and
    // three alignments, so that the packed form has each of them to bring back.
    job.append("Ab\tc", 3.25f, format(doc.regular, 16));
    job.append("d e\nf", 7.5f, spaced);
    job.append("", 11, format(doc.regular, 16));
    job.append("g\xC3(\n\nh", 0.1f, raised);
    job.append("ij k", 0, tall);
    const auto [first_line, second_line] = paragraph_lines(format(doc.regular, 16), spaced);

    std::vector<CharChoice> choices;
    // The regular "one two" also covers "new " of the second line, and the bold " thre" covers "
    // three" and "tree". The o is listed twice, so the palette must come out smaller than the
    // list.
    for (const char32_t c : std::u32string_view(U"one two")) choices.push_back({c, text.choose(doc.regular, c)});
    for (const char32_t c : std::u32string_view(U" thre")) choices.push_back({c, text.choose(doc.bold, c)});
    const std::shared_ptr<const GlyphPalette> palette = make_palette(choices);
    EXPECT_LT(palette->choices.size(), choices.size()) << "each choice once";
    const std::vector<std::shared_ptr<const Galley>> galleys{
        text.layout(job), text.layout(first_line, palette), text.layout(second_line, palette)};
    EXPECT_EQ(galleys[1]->job().text, "one two three");
    std::vector<GalleyReading> before;
    for (const auto& galley : galleys) before.push_back(read_galley(*galley));
    // One line feed in the second piece and two in the fourth make four rows.
    ASSERT_EQ(before[0].rows.size(), 4u);
    forget_recent_glyphs();

    for (std::size_t i = 0; i < galleys.size(); ++i) {
        SCOPED_TRACE(i);
        expect_same_reading(read_galley(*galleys[i]), before[i]);
        EXPECT_EQ(galleys[i]->glyphs().size(), before[i].glyphs.size());
    }
    // Two readings could agree and both be wrong, so these values are held against the job as it
    // was built.
    EXPECT_EQ(before[1].job.sections[1].leading_space, 2.5f);
    EXPECT_EQ(before[1].job.sections[2].format, spaced);
    // Laid out alone, the lines give the same glyphs as with the palette.
    for (std::size_t i = 1; i < galleys.size(); ++i) {
        SCOPED_TRACE(i);
        expect_same_reading(read_galley(*text.layout(galleys[i]->job())), before[i]);
    }
}

// Galleys gathered into one array (a paragraph's lines) read as they did before, whether
// their glyphs were placed already or are placed again, with their own palette or one
// they share; galleys given their glyphs, or held elsewhere too, are handed back as they
// are, and the gathered ones hold one another alive.
TEST_F(TextLayoutTest, GatheredGalleysReadAsTheyDidApart) {
    const TextFormat spaced = format(doc.bold, 19.3f);
    const auto [first_line, second_line] = paragraph_lines(format(doc.regular, 16), spaced);
    LayoutJob own;
    own.append("Ab\tc\nd", 3.25f, format(doc.regular, 16));
    std::vector<CharChoice> choices;
    for (const char32_t c : std::u32string_view(U"one two")) choices.push_back({c, text.choose(doc.regular, c)});
    for (const char32_t c : std::u32string_view(U" thre")) choices.push_back({c, text.choose(doc.bold, c)});
    const std::shared_ptr<const GlyphPalette> palette = text.palette(choices, std::array{spaced});
    // Built directly from empty lists of glyphs and rows, not by layout(), so it reads back as
    // empty although its job has text.
    const std::shared_ptr<const Galley> given =
        std::make_shared<const Galley>(own, std::vector<Glyph>{}, std::vector<Row>{});
    // This variable stays a second owner of the galley, which is what makes gather() leave it
    // where it is.
    const std::shared_ptr<const Galley> held = text.layout(second_line, palette);
    // Each call lays out new galleys owned by the returned list alone, except given and held,
    // which are the same objects every time. The fifth has the same job as held but no other
    // owner.
    const auto lay_out = [&] {
        return std::vector<std::shared_ptr<const Galley>>{
            text.layout(first_line, palette),  text.layout(own), given, held,
            text.layout(second_line, palette), nullptr};
    };
    std::vector<GalleyReading> before;
    for (const auto& galley : lay_out()) {
        // The null comes last in the list, so skipping it keeps the indices of before in step with
        // those of gathered.
        if (galley) before.push_back(read_galley(*galley));
    }

    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed);
        std::vector<std::shared_ptr<const Galley>> galleys = lay_out();
        if (placed) {
            // Asking for the glyphs has them placed before gathering; the result itself is not
            // needed.
            for (const auto& galley : galleys) {
                if (galley) (void)galley->glyphs();
            }
        } else {
            forget_recent_glyphs();
        }
        // The list is moved in and not copied, because a copy would leave each galley with a
        // second owner, and then it would count as held elsewhere.
        std::vector<std::shared_ptr<const Galley>> gathered = Galley::gather(std::move(galleys));
        ASSERT_EQ(gathered.size(), 6u);
        EXPECT_EQ(gathered[2], given) << "given its glyphs";
        EXPECT_EQ(gathered[3], held) << "held elsewhere";
        EXPECT_EQ(gathered[5], nullptr);
        // When neither pointer orders before the other by owner, both share one control block, so
        // galleys 0, 1 and 4 live and die together.
        for (const std::size_t i : {1u, 4u}) {
            EXPECT_FALSE(gathered[0].owner_before(gathered[i]) || gathered[i].owner_before(gathered[0]))
                << "one array holds galley " << i;
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(i);
            expect_same_reading(read_galley(*gathered[i]), before[i]);
        }
        // One galley alone holds the array, and places its glyphs again.
        const std::shared_ptr<const Galley> last = gathered[4];
        // Drops every pointer from the list, so last is the one left to keep the gathered array
        // alive.
        gathered.clear();
        forget_recent_glyphs();
        expect_same_reading(read_galley(*last), before[4]);
        EXPECT_EQ(last->job().text, "new tree");
    }
}

// The lines of a paragraph may keep their section styles in the palette they share:
// whether it holds all of them, some or none (past the most it keeps), each line reads
// as it does laid out alone.
TEST_F(TextLayoutTest, LinesSharingTheStylesOfTheirPaletteReadAsLaidOutAlone) {
    TextFormat spaced = format(doc.bold, 19.3f);
    spaced.letter_spacing = 0.7f;
    TextFormat raised = format(doc.regular, 9.1f);
    raised.valign = VerticalAlign::Center;
    raised.line_height = 30;
    const auto [first_line, second_line] = paragraph_lines(raised, spaced);

    std::vector<CharChoice> choices;
    // The a appears in neither line, so the palette also holds a choice that nothing uses.
    for (const char32_t c : std::u32string_view(U"one twa")) choices.push_back({c, text.choose(doc.regular, c)});
    for (const char32_t c : std::u32string_view(U" thre")) choices.push_back({c, text.choose(doc.bold, c)});
    std::vector<TextFormat> many;
    // The loop includes its upper bound and so makes one format more than the limit, each of a
    // different size because equal formats would count once.
    for (std::size_t k = 0; k <= kMostPaletteStyles; ++k) many.push_back(format(doc.regular, 5.0f + k));
    many.push_back(spaced);
    struct Case {
        const char* name;
        std::vector<TextFormat> formats;
        // Counts distinct formats: "all" names spaced twice and keeps 3. Past the limit the
        // palette keeps none at all, not the first ones up to the limit.
        std::size_t styles;  // the palette keeps
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"all", {format(doc.regular, 16), raised, spaced, spaced}, 3},
        {"some", {spaced}, 1},
        {"past the most", many, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<const GlyphPalette> palette = text.palette(choices, c.formats);
        EXPECT_EQ(palette->styles.size(), c.styles);
        for (const LayoutJob& job : {first_line, second_line}) {
            const std::shared_ptr<const Galley> shared = text.layout(job, palette);
            // Read before the glyphs are let go, so both readings of the shared galley are held
            // against the same copy.
            const GalleyReading alone = read_galley(*text.layout(job));
            expect_same_reading(read_galley(*shared), alone);
            forget_recent_glyphs();
            expect_same_reading(read_galley(*shared), alone);
        }
    }
}

// Sections are packed narrower where the text is short enough for 16-bit offsets: a
// galley either side of that length reads the same after its glyphs were let go.
TEST_F(TextLayoutTest, SectionsOfShortAndLongTextsReadTheSameAfterBeingLetGo) {
    TextFormat spaced = format(doc.bold, 12);
    spaced.letter_spacing = 0.5f;
    // Texts whose counts take one, two and three bytes, with sections that meet (as
    // appended) or that leave characters out or start past the text's beginning.
    for (const std::size_t length : {std::size_t{100}, std::size_t{300}, std::size_t{0xFFFF} + 100}) {
        // Skipping moves the start of the first two sections by one and leaves their ends. With a
        // length of 100 they become 1 to 50 and 51 to 100, so two characters belong to no section
        // and 99 of the 101 get glyphs.
        for (const std::size_t skipped : {0u, 1u}) {
            SCOPED_TRACE(::testing::Message() << length << " skipping " << skipped);
            LayoutJob job;
            job.append(std::string(length / 2, 'a'), 0, format(doc.regular, 10));
            // The second half takes the rest, so an odd length such as 65635 still adds up (32817
            // and 32818).
            job.append(std::string(length - length / 2, 'b'), 1.5f, spaced);
            job.append("c", 2.5f, format(doc.regular, 10));
            job.sections[0].begin += skipped;
            job.sections[1].begin += skipped;
            const std::shared_ptr<const Galley> galley = text.layout(job);
            const GalleyReading before = read_galley(*galley);
            ASSERT_EQ(before.job.sections.size(), 3u);
            EXPECT_EQ(before.job.sections[0].begin, skipped);
            EXPECT_EQ(before.job.sections[1].begin, length / 2 + skipped);
            EXPECT_EQ(before.job.sections[2].begin, length);
            EXPECT_EQ(before.job.sections[2].end, length + 1);
            EXPECT_EQ(before.glyphs.size(), length + 1 - 2 * skipped);
            forget_recent_glyphs();
            expect_same_reading(read_galley(*galley), before);
        }
    }
}

// A galley spells its text from its glyphs' characters where that gives the text back byte
// for byte, and keeps the text where it would not: either way the job, and the glyphs
// placed again after being let go, read as laid out, alone or with a palette of the
// characters the lines share.
TEST_F(TextLayoutTest, TextReadsBackByteForByteWhetherSpelledFromGlyphsOrKept) {
    const TextFormat plain = format(doc.regular, 16);
    TextFormat bold = format(doc.bold, 12);
    bold.letter_spacing = 0.5f;
    // Appends the pieces end to end, the first, third and so on plain, the others bold with a
    // leading space of 3.5, so neighbouring sections differ in format.
    const auto tiled = [&](std::initializer_list<std::string_view> pieces) {
        LayoutJob job;
        bool even = true;
        for (const std::string_view piece : pieces) {
            job.append(piece, even ? 0 : 3.5f, even ? plain : bold);
            even = !even;
        }
        return job;
    };
    // Sets the section bounds by hand, so that sections can overlap, be empty or leave text out.
    const auto sectioned = [&](std::string text, std::initializer_list<std::pair<std::size_t, std::size_t>> spans) {
        LayoutJob job;
        job.text = std::move(text);
        for (const auto& [begin, end] : spans) job.sections.push_back({begin, end, 1.5f, plain});
        return job;
    };
    struct Case {
        const char* name;
        LayoutJob job;
        // Differs from the text where glyphs and characters do not match one to one: line feeds
        // are missing, a bad byte shows as U+FFFD, and overlapping sections repeat their
        // characters, so "abc" with 0 to 3 and 1 to 3 gives "abcbc".
        std::u32string chars;  // of the glyphs, in order
    };
    const Case cases[] = {
        {"one format", tiled({"Ab c, d."}), U"Ab c, d."},
        {"formats by turns", tiled({"one ", "two", " three"}), U"one two three"},
        {"line feeds", tiled({"ab\ncd", "\n"}), U"abcd"},
        {"bytes that are not UTF-8", tiled({"a\xC3(", "\xE2\x82z"}), U"a\uFFFD(\uFFFD\uFFFDz"},
        {"characters of four bytes and CJK", tiled({"a\xF0\x9F\x98\x80", "\xE4\xB8\xAD" "b"}), U"a\U0001F600\u4E2Db"},
        {"characters one glyph draws", tiled({"\xEE\x80\x80\xEE\x80\x81\xEE\x80\x80"}), U"\uE000\uE001\uE000"},
        {"text outside every section", sectioned("abcdef", {{0, 2}, {4, 6}}), U"abef"},
        {"sections overlapping", sectioned("abc", {{0, 3}, {1, 3}}), U"abcbc"},
        {"no glyphs", sectioned("ab", {{1, 1}}), U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CharChoice> choices;
        // Chosen from both families because pieces may be set in either, and the same character
        // can need a different face in each.
        for (const char32_t chr : c.chars) choices.push_back({chr, text.choose(doc.regular, chr)});
        for (const char32_t chr : c.chars) choices.push_back({chr, text.choose(doc.bold, chr)});
        const std::shared_ptr<const GlyphPalette> palette = text.palette(choices, std::array{plain, bold});
        for (const std::shared_ptr<const Galley>& galley : {text.layout(c.job), text.layout(c.job, palette)}) {
            const GalleyReading before = read_galley(*galley);
            // Held against the job as built; the comparison after the forgetting shows just that
            // two readings agree.
            EXPECT_EQ(before.job.text, c.job.text);
            std::u32string chars;
            for (const Glyph& glyph : before.glyphs) chars += glyph.chr;
            EXPECT_EQ(chars, c.chars);
            forget_recent_glyphs();
            expect_same_reading(read_galley(*galley), before);
        }
    }
    // The private-use characters have no glyph in the font: one choice draws both.
    EXPECT_EQ(choice_key(text.choose(doc.regular, U'\uE000')), choice_key(text.choose(doc.regular, U'\uE001')));
}

// A galley's picks take as few bits as its palette's choices need: lines indexing palettes
// on either side of each width read back their characters, and the glyphs placed again
// after being let go are the same.
TEST_F(TextLayoutTest, PicksIntoPalettesOfEverySizeReadBack) {
    // Picks count from zero, so 2 choices fit in one bit and 3 need two, 16 fit in four bits and
    // 17 need five, 256 fit in eight and 257 need nine.
    for (const std::size_t count : {1, 2, 3, 16, 17, 255, 256, 257, 300}) {
        SCOPED_TRACE(count);
        std::u32string chars;
        // Consecutive code points, all different, so the palette should hold exactly count
        // choices, as asserted below.
        for (std::size_t k = 0; k < count; ++k) chars += static_cast<char32_t>(0x100 + k);
        std::vector<CharChoice> choices;
        for (const char32_t chr : chars) choices.push_back({chr, text.choose(doc.regular, chr)});
        const std::shared_ptr<const GlyphPalette> palette = text.palette(choices, {});
        ASSERT_EQ(palette->choices.size(), count);
        // The line draws the palette's characters last to first, then the first and last again.
        std::u32string line(chars.rbegin(), chars.rend());
        // For the characters abc the line is "cbaac": every choice is used, and both ends of the
        // palette come up twice.
        line += chars.front();
        line += chars.back();
        std::string utf8;
        for (const char32_t chr : line) docx::append_utf8(utf8, chr);
        LayoutJob job;
        job.append(utf8, 0, format(doc.regular, 12));
        const std::shared_ptr<const Galley> galley = text.layout(job, palette);
        const GalleyReading before = read_galley(*galley);
        EXPECT_EQ(before.job.text, utf8);
        std::u32string read;
        for (const Glyph& glyph : before.glyphs) read += glyph.chr;
        EXPECT_EQ(read, line);
        forget_recent_glyphs();
        expect_same_reading(read_galley(*galley), before);
        // Without the palette the same line must give the same glyphs, so sharing one changes the
        // storage and not the result.
        expect_same_reading(read_galley(*text.layout(job)), before);
    }
}

// The text is set directly and not appended, so no section covers it and nothing is laid out. The
// queries must still answer, with 0, although there is no row to look in.
TEST_F(TextLayoutTest, JobWithoutSectionsHasNoRows) {
    LayoutJob job;
    job.text = "ignored";
    const auto galley = text.layout(std::move(job));
    EXPECT_TRUE(galley->rows().empty());
    EXPECT_EQ(galley->size().height, 0.0f);
    EXPECT_EQ(galley->x_of_char(3), 0.0f);
    EXPECT_EQ(galley->cursor_from_pos(10, 10), 0u);
}

// The big section fixes the row at 40, and the small one moves within it. With an ascent of 9 and
// a descent of 3, say, its baseline would lie at 9 for the top, at 14 + 9 = 23 for the centre and
// at 37 for the bottom.
TEST_F(TextLayoutTest, BaselineFollowsEachSectionsAlignment) {
    const FontMetrics m16 = text.font_metrics(doc.regular, 16);
    const FontMetrics m10 = text.font_metrics(doc.regular, 10);
    struct Case {
        VerticalAlign valign;
        float expected;
    };
    const float row = 40;
    const Case cases[] = {
        {VerticalAlign::Top, m10.ascent},
        {VerticalAlign::Center, (row - m10.ascent - m10.descent) / 2 + m10.ascent},
        {VerticalAlign::Bottom, row - m10.descent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.valign));
        TextFormat big = format(doc.regular, 16);
        big.line_height = row;
        TextFormat small = format(doc.regular, 10);
        small.valign = c.valign;
        LayoutJob job;
        job.append("x", 0, big);
        job.append("y", 0, small);
        const auto galley = text.layout(std::move(job));
        const Kept<Row> rows = galley->rows();
        const Row& r = rows.front();
        // The big section leaves its alignment at the default, which puts it at the bottom of the
        // row.
        EXPECT_FLOAT_EQ(r.glyphs[0].y, row - m16.descent);
        EXPECT_FLOAT_EQ(r.glyphs[1].y, c.expected);
    }
}

// C3 wants a continuation byte and meets "(", so C3 alone is replaced and "(" survives. E2 82 is a
// three-byte character cut short and gives two replacements, one per byte. The last four bytes are
// well formed and give one character.
TEST_F(TextLayoutTest, MalformedTextGivesAReplacementPerBadByte) {
    LayoutJob job;
    job.append("a\xC3(\xE2\x82z\xF0\x9F\x98\x80", 0, format(doc.regular, 16));
    const auto galley = text.layout(std::move(job));
    std::u32string chars;
    for (const Glyph& glyph : galley->glyphs()) chars += glyph.chr;
    EXPECT_EQ(chars, U"a\uFFFD(\uFFFD\uFFFDz\U0001F600");
}

// Adds one galley that both hit tests share. The base class's members are initialised first, so
// text and doc are ready when the galley is laid out.
class HitTestTest : public TextLayoutTest {
protected:
    // Rows "ab", "" and "cd".
    std::shared_ptr<const Galley> galley = [this] {
        LayoutJob job;
        job.append("ab\n\ncd", 2, format(doc.regular, 20));
        return text.layout(std::move(job));
    }();
    // Kept as a member because row() and the tests hold references into it.
    Kept<Row> rows = galley->rows();
    const Row& row(std::size_t i) const { return rows[i]; }
    float centre(const Glyph& glyph) const { return glyph.x + glyph.advance / 2; }
};

// Indices count the line feeds: a is 0, b is 1, the two feeds are 2 and 3, c is 4 and d is 5.
// Index 6 is the end of the text, and anything beyond it gives the same place.
TEST_F(HitTestTest, XOfCharIsTheGlyphsLeftEdgeOrTheRowWidth) {
    struct Case {
        std::size_t k;
        float expected;
    };
    const Case cases[] = {
        {0, row(0).glyphs[0].x},
        {1, row(0).glyphs[1].x},
        {2, row(0).rect.width},  // before the line feed
        {3, 0},  // the empty row
        {4, row(2).glyphs[0].x},
        {5, row(2).glyphs[1].x},
        {6, row(2).rect.width},
        {99, row(2).rect.width},  // past the text: the last row's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_FLOAT_EQ(galley->x_of_char(c.k), c.expected);
    }
}

// The height picks the row, and points above or below the galley take the first or last one.
// Within the row, a point left of a glyph's centre gives the index before that glyph, and one
// right of it the index after. Past the end of "ab" the answer is 2, in front of the line feed, so
// the cursor stays on the row that was hit.
TEST_F(HitTestTest, CursorFromPosPicksTheSideOfTheGlyphCentre) {
    const Glyph& a = row(0).glyphs[0];
    const Glyph& d = row(2).glyphs[1];
    const float middle = row(0).rect.height / 2;
    // One unit inside the last row, so the point does not lie on the border with the row above.
    const float bottom_row = row(2).rect.y + 1;
    struct Case {
        const char* what;
        float x, y;
        std::size_t expected;
    };
    const Case cases[] = {
        {"left half of a", centre(a) - 0.1f, middle, 0},
        {"right half of a", centre(a) + 0.1f, middle, 1},
        {"before the row", -50, middle, 0},
        {"past the row", 500, middle, 2},
        {"above the galley", centre(a) + 0.1f, -30, 1},
        {"empty row", 40, row(1).rect.y + 1, 3},
        {"right half of d", centre(d) + 0.1f, bottom_row, 6},
        {"left half of d", centre(d) - 0.1f, bottom_row, 5},
        {"below the galley", 500, 1000, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(galley->cursor_from_pos(c.x, c.y), c.expected);
    }
}

}  // namespace
}  // namespace platform
