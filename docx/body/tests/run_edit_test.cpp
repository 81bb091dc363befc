/*
 * Exercises the operations that edit a paragraph's list of runs: splitting at an offset, taking
 * the formatting at an offset, joining neighbours, writing text as XML and cloning. Offsets count
 * characters across the whole list, and a run with raw XML is an object that cannot be cut. The
 * expected lists are written in the notation of runs_text, with a bar around each run and braces
 * around an object's display text.
 */
#include "docx/body/body.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::runs_text;
using Runs = std::vector<docx::Run>;

Run text_run(std::string text, std::string rpr = {}) {
    Run run;
    run.text = std::move(text);
    run.rpr = std::move(rpr);
    return run;
}

// The display text is replaced after parsing, so it can be set freely while the raw XML stays the
// same footnote reference.
Run object_run(std::string display) {
    Run run = Run::from_xml(R"(<w:r><w:footnoteReference w:id="12"/></w:r>)");
    run.text = std::move(display);
    return run;
}

// The result is the index of the run that starts at the offset, after a cut if one is needed.
// Offset 2 cuts "Héllo" into "Hé" and "llo" and gives 1. Offset 6 falls inside the object, so
// before_raw decides between its own index 1 and the next one, 2. Offset 99 lies past the end and
// gives 3, the number of runs.
TEST(SplitRunAt, SplitsTextRunsAndKeepsObjectsWhole) {
    struct Case {
        int offset;
        bool before_raw;
        std::size_t index;
        std::string runs;
    };
    // "Héllo" then an object showing "12" then "x": characters, not bytes, count.
    for (const Case& c : {Case{0, false, 0, "|Héllo|{12}|x|"}, Case{2, false, 1, "|Hé|llo|{12}|x|"},
                          Case{5, false, 1, "|Héllo|{12}|x|"}, Case{6, true, 1, "|Héllo|{12}|x|"},
                          Case{6, false, 2, "|Héllo|{12}|x|"}, Case{7, false, 2, "|Héllo|{12}|x|"},
                          Case{8, false, 3, "|Héllo|{12}|x|"}, Case{99, true, 3, "|Héllo|{12}|x|"}}) {
        SCOPED_TRACE(c.offset);
        Runs runs{text_run("Héllo", "<w:rPr><w:b/></w:rPr>"), object_run("12"), text_run("x")};
        runs[0].start_tag = R"(<w:r w:rsidR="1">)";
        runs[0].wrapper = std::make_shared<const std::string>(R"(<w:ins w:id="1" w:author="A">)");
        EXPECT_EQ(Paragraph::split_run_at(runs, static_cast<std::size_t>(c.offset), c.before_raw), c.index);
        EXPECT_EQ(runs_text(runs), c.runs);
        // The list grows from three runs to four just for the offset that cuts the text, so the
        // halves are compared in that case alone.
        if (runs.size() == 4) {
            // The second half is formatted like the first and belongs to the same change.
            EXPECT_EQ(runs[1].rpr, runs[0].rpr);
            EXPECT_EQ(runs[1].start_tag, runs[0].start_tag);
            EXPECT_EQ(runs[1].wrapper, runs[0].wrapper);
            EXPECT_FALSE(runs[1].raw);
        }
    }
}

// Offset 2 is both the end of "ab" and the place of the empty run: the empty run's index is
// returned, not that of "c", and nothing is cut.
TEST(SplitRunAt, AnEmptyRunAtTheOffsetCounts) {
    Runs runs{text_run("ab"), text_run(""), text_run("c")};
    EXPECT_EQ(Paragraph::split_run_at(runs, 2, false), 1u);
    EXPECT_EQ(runs.size(), 3u);
}

// The result is an empty run formatted like the one that holds the character before the offset, so
// 2 still takes "ab" and 3 takes "cd". Offset 0 and an offset past the end fall back to the first
// run. The wrapper is not taken over, so the new run belongs to no tracked change.
TEST(RunAtOffset, TakesTheRunBeforeTheOffset) {
    Runs runs{text_run("ab", "<w:rPr><w:i/></w:rPr>"), text_run("cd", "<w:rPr><w:b/></w:rPr>"),
              object_run("\xEF\xBF\xBC")};
    runs[1].start_tag = R"(<w:r w:rsidR="7">)";
    runs[1].wrapper = std::make_shared<const std::string>(R"(<w:ins w:id="1" w:author="A">)");
    runs[2].rpr = "<w:rPr><w:u/></w:rPr>";
    struct Case {
        std::size_t offset;
        std::string start_tag;
        std::string rpr;
    };
    for (const Case& c : {Case{0, "<w:r>", "<w:rPr><w:i/></w:rPr>"}, Case{2, "<w:r>", "<w:rPr><w:i/></w:rPr>"},
                          Case{3, R"(<w:r w:rsidR="7">)", "<w:rPr><w:b/></w:rPr>"},
                          Case{5, "<w:r>", "<w:rPr><w:u/></w:rPr>"}, Case{9, "<w:r>", "<w:rPr><w:i/></w:rPr>"}}) {
        SCOPED_TRACE(c.offset);
        const docx::Run run = Paragraph::run_at_offset(runs, c.offset);
        EXPECT_EQ(run.text, "");
        EXPECT_EQ(run.start_tag, c.start_tag);
        EXPECT_EQ(run.rpr, c.rpr);
        EXPECT_FALSE(run.raw);
        EXPECT_FALSE(run.wrapper);
    }
    const docx::Run none = Paragraph::run_at_offset({}, 0);
    EXPECT_EQ(none.start_tag, "<w:r>");
    EXPECT_EQ(none.rpr, "");
}

TEST(NormalizeRuns, JoinsEqualNeighboursAndDropsEmptyRuns) {
    const std::string bold = "<w:rPr><w:b/></w:rPr>";
    auto insertion = std::make_shared<const std::string>(R"(<w:ins w:id="1" w:author="A">)");
    auto same_text = std::make_shared<const std::string>(*insertion);

    // The empty run must go before neighbours are compared for good, or "A" and "B" would stay
    // apart.
    Runs runs{text_run("A", bold), text_run("", bold), text_run("B", bold)};
    Paragraph::normalize_runs(runs);
    EXPECT_EQ(runs_text(runs), "|AB|");

    // Wrappers compare by text; objects are never joined or dropped.
    runs = {text_run("a"), text_run("b"), object_run(""), text_run("c"), text_run("d")};
    runs[0].wrapper = insertion;
    runs[1].wrapper = same_text;
    Paragraph::normalize_runs(runs);
    EXPECT_EQ(runs_text(runs), "|ab|{}|cd|");

    // Different start tags, formatting or wrappers keep runs apart.
    runs = {text_run("a"), text_run("b"), text_run("c", bold), text_run("d", bold)};
    // Each neighbouring pair differs in something: a and b in the start tag, b and c in start tag
    // and formatting, c and d in the wrapper.
    runs[1].start_tag = R"(<w:r w:rsidR="1">)";
    runs[3].wrapper = insertion;
    Paragraph::normalize_runs(runs);
    EXPECT_EQ(runs_text(runs), "|a|b|c|d|");

    // Nothing but empty runs: the first one stays, with its formatting.
    runs = {text_run("", bold), text_run("")};
    runs[0].wrapper = insertion;
    Paragraph::normalize_runs(runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rpr, bold);
    EXPECT_EQ(runs[0].wrapper, insertion);

    runs.clear();
    Paragraph::normalize_runs(runs);
    EXPECT_TRUE(runs.empty());
}

// Empty text still gives a w:r with its properties, whereas the paragraph writer leaves such runs
// out.
TEST(TextRunXml, WritesTabsBreaksAndEscapes) {
    const std::string rpr = "<w:rPr><w:b/></w:rPr>";
    EXPECT_EQ(text_run_xml("a\tb", rpr), "<w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>");
    EXPECT_EQ(text_run_xml("x<y & z ", ""), R"(<w:r><w:t xml:space="preserve">x&lt;y &amp; z </w:t></w:r>)");
    EXPECT_EQ(text_run_xml("", rpr), "<w:r><w:rPr><w:b/></w:rPr></w:r>");
    // Breaks stay breaks, and characters XML cannot hold never reach the document.
    EXPECT_EQ(text_run_xml("a\fb\x0E"
                           "c\x01",
                           ""),
              R"(<w:r><w:t>a</w:t><w:br w:type="page"/><w:t>b</w:t><w:br w:type="column"/><w:t>c</w:t></w:r>)");
    auto body = Body::parse(test::document("<w:p>" + text_run_xml("\v\r\x02\xEF\xBF\xBF", "") + "</w:p>"));
    EXPECT_TRUE(body);
}

TEST(CloneRuns, CopiesTextsAndSharesTheWrapper) {
    Runs runs{object_run("1"), text_run("b")};
    runs[1].wrapper = std::make_shared<const std::string>(R"(<w:del w:id="2" w:author="A">)");
    Runs copy = clone_runs(runs);
    // The raw XML is copied with the run, so a change to the clone must not show in the source.
    copy[0].raw = std::string(*copy[0].raw) + "changed";
    copy[1].text = "c";
    EXPECT_EQ(runs_text(runs), "|{1}|b|");
    EXPECT_FALSE(runs[0].raw->ends_with("changed"));
    // Comparing shared pointers compares addresses, so this holds for a shared wrapper and not for
    // an equal copy.
    EXPECT_EQ(copy[1].wrapper, runs[1].wrapper);
    EXPECT_EQ(clone_run(runs[1]).wrapper, runs[1].wrapper);
    EXPECT_EQ(runs_char_len(runs), 2u);
    // Three characters in four bytes, as "é" takes two.
    EXPECT_EQ(runs_char_len({text_run("né\t")}), 3u);
}

}  // namespace
}  // namespace docx
