/*
 * Exercises the note functions on hand-written markup and on two fixture packages, from finding
 * references and notes, through numbering, to the settings and run properties written for a new
 * note. The small builders below produce the markup: paragraphs of references are packed into
 * section segments or inserted into a fixture's body, and the marks that come back are compared as
 * text in order of first reference. Numbering is tested both through note_marks on a whole
 * document and through note_marks_by_section, which takes each section's text and its w:sectPr
 * directly. The tests share no state; those that need a document open their own.
 */
#include "docx/notes/notes.hpp"

#include "docx/document/document.hpp"
#include "docx/notes/detail/note_parts.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

using test::read_test_file;

// The reference is the only content of its run and asks for no custom mark, so it takes the next
// number when marks are counted.
std::string footnote_ref(std::int64_t id) {
    return "<w:r><w:footnoteReference w:id=\"" + std::to_string(id) + "\"/></w:r>";
}

// The ids are written in the order given and may repeat, which lets a test refer to one note
// several times. The leading text run holds no reference and must not affect the count.
std::string paragraph_with_refs(std::initializer_list<std::int64_t> ids) {
    std::string p = "<w:p><w:r><w:t>x</w:t></w:r>";
    for (std::int64_t id : ids) p.append(footnote_ref(id));
    return p.append("</w:p>");
}

// Drops the ids, so a comparison checks only the marks and their order; tests that care which note
// a mark belongs to compare NoteMark values instead.
std::vector<std::string> texts_of(const std::vector<NoteMark>& marks) {
    std::vector<std::string> texts;
    for (const NoteMark& mark : marks) texts.push_back(mark.text);
    return texts;
}

// The children are inserted as written, without escaping, so callers pass complete markup. An
// empty string still gives separate opening and closing tags; the self-closing root is a different
// case that AddNoteSeparators spells out itself.
std::string settings_with(std::string_view children) {
    std::string text = R"(<?xml version="1.0"?><w:settings xmlns:w="urn:w">)";
    return text.append(children).append("</w:settings>");
}

// Reads the file anew on each call, so a test may change the returned document without affecting
// another.
Document open_fixture(const char* name) {
    auto document = Document::open(read_test_file(name));
    EXPECT_TRUE(document) << (document ? "" : document.error().fmt());
    return std::move(*document);
}

TEST(NoteRefs, FindsReferenceTagsWithIdsAndCustomMarks) {
    // Each run tests one rule of the scan. The dagger is given as its UTF-8 bytes E2 80 A0, and
    // its reference has w:customMarkFollows before w:id, so attribute order must not matter.
    const std::string markup =
        "<w:r><w:footnoteReferenceX w:id=\"9\"/></w:r>"  // another name
        "<w:r><w:footnoteReference\n w:id=\"1\" /></w:r>"  // a line feed after the name
        "<w:r><w:footnoteReference w:id=\"x\"/></w:r>"  // unreadable id
        "<w:r><w:footnoteReference w:id=\" 2\"/></w:r>"  // not trimmed
        "<w:r><w:endnoteReference w:id=\"7\"/></w:r>"
        "<w:r><w:rPr><w:rStyle w:val=\"A\"/></w:rPr><w:footnoteReference w:customMarkFollows=\"1\" w:id=\"-3\"/>"
        "<w:t>\xE2\x80\xA0</w:t></w:r><w:r><w:t>after</w:t></w:r>"
        "<w:r><w:footnoteReference w:customMarkFollows=\"0\" w:id=\"4\"/><w:t>*</w:t></w:r>"
        "<w:r><w:footnoteReference w:customMarkFollows=\"on\" w:id=\"5\"/><w:t>a&amp;b</w:t>";  // text ends in the run
    // Ids 9, "x" and " 2" are missing, the first for its element name and the others because they
    // do not read as numbers. Id 4 has no custom mark although text follows it, because its
    // attribute is "0". The mark of -3 stops at the end of its own run and leaves out "after". Id
    // 5 gets the decoded "a&b" even though its run is never closed.
    const std::vector<NoteRef> expected{{1, std::nullopt}, {-3, "\xE2\x80\xA0"}, {4, std::nullopt}, {5, "a&b"}};
    EXPECT_EQ(note_refs(markup, NoteKind::Footnote), expected);
    EXPECT_EQ(note_refs(markup, NoteKind::Endnote), (std::vector<NoteRef>{{7, std::nullopt}}));
    // A start tag cut off by the end of the text still counts.
    EXPECT_EQ(note_refs("<w:r><w:footnoteReference w:id=\"3\"", NoteKind::Footnote),
              (std::vector<NoteRef>{{3, std::nullopt}}));
}

TEST(Notes, CollectsOrdinaryNotesWithTheirParagraphText) {
    // A separator is a note element like the others, so it has a span, but its type keeps it out
    // of the collected notes.
    const std::string special =
        R"(<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>)";
    // An explicit type of "normal" must count as an ordinary note, just like the missing type on
    // note 2 below.
    const std::string normal =
        R"(<w:footnote w:type="normal" w:id="1"><w:p><w:pPr><w:pStyle w:val="N"/></w:pPr>)"
        R"(<w:r><w:tab/><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t xml:space="preserve">b </w:t></w:r></w:p></w:footnote>)";
    // Surrounds the real notes with near misses: an element whose name merely begins like the
    // root's, a note without an id, a note inside a comment and an endnote among the footnotes.
    const std::string part =
        R"(<?xml version="1.0"?><w:footnotesX/><w:footnotes xmlns:w="urn:w">)" + special +
        R"(<w:footnote><w:p><w:r><w:t>no id</w:t></w:r></w:p></w:footnote>)" + normal +
        R"(<!-- <w:footnote w:id="8"/> --><w:endnote w:id="9"/>)"
        R"(<w:footnote w:id="2"><w:p><w:r><w:t>outer</w:t></w:r><w:p><w:r><w:t> inner</w:t></w:r></w:p></w:p></w:footnote>)"
        "</w:footnotes>";

    // The four spans are the separator, the note without an id, note 1 and note 2. Spans are found
    // by element alone; collect_notes then leaves out the first two, so the counts are 4 here and
    // 2 below.
    const auto spans = note_spans(part, NoteKind::Footnote);
    ASSERT_EQ(spans.size(), 4U);
    EXPECT_EQ(part.substr(spans[0].start, spans[0].end - spans[0].start), special);
    EXPECT_EQ(part.substr(spans[2].start, spans[2].end - spans[2].start), normal);

    const auto notes = collect_notes(part, NoteKind::Footnote);
    ASSERT_EQ(notes.size(), 2U);
    EXPECT_EQ(notes[0].id, 1);
    // The paragraphs are joined by a line feed, and neither the w:tab before "a" nor the space
    // after "b" remains once the whole text is trimmed.
    EXPECT_EQ(notes[0].text, "a\nb");
    EXPECT_EQ(notes[0].xml, normal);
    EXPECT_EQ(notes[1].id, 2);
    EXPECT_EQ(notes[1].text, "outer inner");  // a nested paragraph belongs to the outer one

    EXPECT_TRUE(collect_notes(part, NoteKind::Endnote).empty());  // no w:endnotes root
    EXPECT_TRUE(collect_notes("", NoteKind::Footnote).empty());
}

TEST(Notes, ReadsTheFixturesNotesParts) {
    const Document document = open_fixture("notes.docx");
    const auto footnotes = notes(document, NoteKind::Footnote);
    ASSERT_EQ(footnotes.size(), 4U);  // the separator and continuation notes are skipped
    EXPECT_EQ(footnotes[0].id, 2);
    EXPECT_EQ(footnotes[0].text, "First footnote: a single paragraph.");
    EXPECT_EQ(footnotes[1].text, "Second footnote, first paragraph.\nSecond footnote, second paragraph.");
    EXPECT_EQ(footnotes[3].id, 5);
    EXPECT_EQ(notes(document, NoteKind::Endnote).size(), 4U);

    EXPECT_TRUE(notes(open_fixture("plain.docx"), NoteKind::Footnote).empty());
}

TEST(NoteMarks, NumbersTheFixturesReferences) {
    const Document document = open_fixture("notes.docx");
    // Marks follow the order of the references and not the ids, so note 2 shows "1".
    EXPECT_EQ(note_marks(document, NoteKind::Footnote),
              (std::vector<NoteMark>{{2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}}));
    EXPECT_EQ(note_marks(document, NoteKind::Endnote),
              (std::vector<NoteMark>{{2, "i"}, {3, "ii"}, {4, "iii"}, {5, "iv"}}));
}

// The fixture split into two sections after its second footnote, both sections
// numbering footnotes in `format`, the second one restarting when `restart` is set.
TEST(NoteMarks, NumbersEachSectionOfTheFixtureInEveryFormat) {
    struct Case {
        const char* format;
        std::vector<std::string> continuous;
        std::vector<std::string> each_section;
    };
    // The split leaves notes 2 and 3 in the first section and notes 4 and 5 in the second, so a
    // restart repeats the first two marks. With "none" each note still has an entry, whose text is
    // empty.
    const Case cases[] = {
        {"decimal", {"1", "2", "3", "4"}, {"1", "2", "1", "2"}},
        {"lowerRoman", {"i", "ii", "iii", "iv"}, {"i", "ii", "i", "ii"}},
        {"upperRoman", {"I", "II", "III", "IV"}, {"I", "II", "I", "II"}},
        {"lowerLetter", {"a", "b", "c", "d"}, {"a", "b", "a", "b"}},
        {"upperLetter", {"A", "B", "C", "D"}, {"A", "B", "A", "B"}},
        {"decimalZero", {"01", "02", "03", "04"}, {"01", "02", "01", "02"}},
        {"chicago", {"*", "\u2020", "\u2021", "\u00A7"}, {"*", "\u2020", "*", "\u2020"}},
        {"none", {"", "", "", ""}, {"", "", "", ""}},
    };
    // Both search strings must match the markup that to_xml writes character for character; the
    // assertions below stop the test if the fixture no longer contains them.
    const std::string old_pr = R"(<w:footnotePr><w:numFmt w:val="decimal"/></w:footnotePr>)";
    const std::string second_paragraph_end = "<w:footnoteReference w:id=\"3\"/></w:r></w:p>";
    for (const Case& c : cases) {
        for (const bool restart : {false, true}) {
            SCOPED_TRACE(std::string(c.format) + (restart ? " eachSect" : ""));
            Document document = open_fixture("notes.docx");
            std::string xml = document.body.to_xml();
            std::string pr = R"(<w:footnotePr><w:numFmt w:val=")";
            pr.append(c.format).append("\"/>");
            if (restart) pr.append(R"(<w:numRestart w:val="eachSect"/>)");
            pr.append("</w:footnotePr>");
            const std::size_t at = xml.find(old_pr);
            ASSERT_NE(at, std::string::npos);
            xml.replace(at, old_pr.size(), pr);
            // Searched only after the replacement, which can change the length of the text and so
            // move later offsets.
            const std::size_t split = xml.find(second_paragraph_end);
            ASSERT_NE(split, std::string::npos);
            // A w:sectPr inside a paragraph's properties ends a section with that paragraph, so
            // everything after it falls into the next section. It carries the same note settings
            // as the one already in the body.
            xml.insert(split + second_paragraph_end.size(),
                       "<w:p><w:pPr><w:sectPr>" + pr + "</w:sectPr></w:pPr></w:p>");
            ASSERT_TRUE(document.body.adopt_xml(xml));
            EXPECT_EQ(texts_of(note_marks(document, NoteKind::Footnote)), restart ? c.each_section : c.continuous);
        }
    }
}

TEST(NoteMarks, RepeatedAndCustomMarks) {
    const std::string custom =
        "<w:r><w:footnoteReference w:customMarkFollows=\"true\" w:id=\"7\"/><w:t>\xE2\x80\xA0</w:t></w:r>";
    // The empty second members mean that neither section has settings of its own, so numbering
    // runs on from the first to the second.
    const SectionSegment segments[] = {
        {paragraph_with_refs({3, 4, 3}) + "<w:p>" + custom + "</w:p>" + paragraph_with_refs({5}), ""},
        {paragraph_with_refs({4, 6}), ""},
    };
    // The second reference to 3 adds nothing, and the custom mark of 7 uses up no number, so 5
    // gets "3". In the second section 4 already has its mark, which leaves "4" for 6.
    EXPECT_EQ(note_marks_by_section(segments, "", NoteKind::Footnote),
              (std::vector<NoteMark>{{3, "1"}, {4, "2"}, {7, "\xE2\x80\xA0"}, {5, "3"}, {6, "4"}}));
}

TEST(NoteMarks, StartValuesAndSettings) {
    struct Case {
        const char* settings_pr;
        NoteKind kind;
        std::vector<std::string> marks;
    };
    // Values below 1 have no letter or symbol and are written in decimal, even under "none": a
    // start of -1 with lowerLetter gives "-1", "0", "a". In the last case the count reaches the
    // largest 64-bit value, 9223372036854775807, at the second note and stays there, so the third
    // shows the same mark.
    const Case cases[] = {
        {"", NoteKind::Endnote, {"i", "ii", "iii"}},
        {"", NoteKind::Footnote, {"1", "2", "3"}},
        {R"(<w:footnotePr><w:numStart w:val="0"/></w:footnotePr>)", NoteKind::Footnote, {"0", "1", "2"}},
        {R"(<w:footnotePr><w:numFmt w:val="lowerLetter"/><w:numStart w:val="-1"/></w:footnotePr>)",
         NoteKind::Footnote,
         {"-1", "0", "a"}},
        {R"(<w:endnotePr><w:numFmt w:val="chicago"/><w:numStart w:val="-1"/></w:endnotePr>)",
         NoteKind::Endnote,
         {"-1", "0", "*"}},
        {R"(<w:footnotePr><w:numFmt w:val="none"/><w:numStart w:val="0"/></w:footnotePr>)",
         NoteKind::Footnote,
         {"0", "", ""}},
        // Values that do not read, or are empty, leave the defaults.
        {R"(<w:footnotePr><w:numFmt w:val=""/><w:numStart w:val=" 5"/><w:numRestart/></w:footnotePr>)",
         NoteKind::Footnote,
         {"1", "2", "3"}},
        // The endnote settings do not apply to footnotes.
        {R"(<w:endnotePr><w:numFmt w:val="upperRoman"/></w:endnotePr>)", NoteKind::Footnote, {"1", "2", "3"}},
        // Start values near the top of the range: decimal, no overflow and no huge marks.
        {R"(<w:footnotePr><w:numFmt w:val="chicago"/><w:numStart w:val="9000000000000000000"/></w:footnotePr>)",
         NoteKind::Footnote,
         {"9000000000000000000", "9000000000000000001", "9000000000000000002"}},
        {R"(<w:footnotePr><w:numFmt w:val="upperLetter"/><w:numStart w:val="9223372036854775806"/></w:footnotePr>)",
         NoteKind::Footnote,
         {"9223372036854775806", "9223372036854775807", "9223372036854775807"}},
    };
    // Footnotes and endnotes alternate and share the ids 1 to 3. A count that mixed the kinds
    // would give the footnotes 1, 3 and 5.
    std::string text;
    for (std::int64_t id = 1; id <= 3; ++id) {
        text.append(paragraph_with_refs({id}));
        text.append("<w:p><w:r><w:endnoteReference w:id=\"" + std::to_string(id) + "\"/></w:r></w:p>");
    }
    const SectionSegment segments[] = {{text, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings_pr);
        EXPECT_EQ(texts_of(note_marks_by_section(segments, settings_with(c.settings_pr), c.kind)), c.marks);
    }
}

TEST(NoteMarks, ChicagoSymbolsRepeat) {
    std::string text;
    // Nine notes are the fewest that reach a third round of the four symbols. Note 7 is third in
    // the second round, so it shows the third symbol twice; note 9 starts the third round with
    // three asterisks.
    for (std::int64_t id = 1; id <= 9; ++id) text.append(paragraph_with_refs({id}));
    const SectionSegment segments[] = {{text, ""}};
    const std::string settings = settings_with(R"(<w:footnotePr><w:numFmt w:val="chicago"/></w:footnotePr>)");
    EXPECT_EQ(texts_of(note_marks_by_section(segments, settings, NoteKind::Footnote)),
              (std::vector<std::string>{"*", "\u2020", "\u2021", "\u00A7", "**", "\u2020\u2020", "\u2021\u2021",
                                        "\u00A7\u00A7", "***"}));
}

TEST(NoteMarks, SectionSettingsOverrideTheDocumentsPerSection) {
    const std::string each = R"(<w:sectPr><w:footnotePr><w:numRestart w:val="eachSect"/></w:footnotePr></w:sectPr>)";
    const std::string roman = R"(<w:sectPr><w:footnotePr><w:numFmt w:val="upperRoman"/></w:footnotePr></w:sectPr>)";
    const SectionSegment segments[] = {
        {paragraph_with_refs({1, 2}), roman},
        {paragraph_with_refs({3}), each},
        {paragraph_with_refs({4}), ""},  // continues from the section before
        {paragraph_with_refs({5}), each},
    };
    // The upperRoman format ends with the first section, so the second is decimal again. The third
    // has no restart and goes on to "2", and the fourth restarts at "1".
    EXPECT_EQ(texts_of(note_marks_by_section(segments, settings_with(""), NoteKind::Footnote)),
              (std::vector<std::string>{"I", "II", "1", "2", "1"}));
    // A document-wide restart applies to every section.
    const std::string settings = settings_with(R"(<w:footnotePr><w:numRestart w:val="eachSect"/></w:footnotePr>)");
    // Only the third section changes, from "2" to "1". The first keeps its Roman format, since the
    // document's restart combines with the section's own settings.
    EXPECT_EQ(texts_of(note_marks_by_section(segments, settings, NoteKind::Footnote)),
              (std::vector<std::string>{"I", "II", "1", "1", "1"}));
}

TEST(AddNoteSeparators, AddsTheSeparatorNotesOnce) {
    const std::string separators = R"(<w:footnote w:id="-1"/><w:footnote w:id="0"/>)";
    struct Case {
        std::string settings;
        std::string expected;
    };
    // An empty `expected` stands for "same as the input". In the case that lists notes 0 and 1,
    // the missing -1 is not added, because having a note listed is enough to leave the settings
    // alone.
    const Case cases[] = {
        {settings_with(R"(<w:footnotePr><w:pos w:val="beneathText"/></w:footnotePr><w:compat/>)"),
         settings_with(R"(<w:footnotePr><w:pos w:val="beneathText"/>)" + separators + "</w:footnotePr><w:compat/>")},
        {settings_with(R"(<w:zoom w:percent="100"/><w:footnotePr/><w:compat/>)"),
         settings_with(R"(<w:zoom w:percent="100"/><w:footnotePr>)" + separators + "</w:footnotePr><w:compat/>")},
        // Inserted at its place in schema order.
        {settings_with(R"(<w:zoom w:percent="100"/><w:compat/>)"),
         settings_with(R"(<w:zoom w:percent="100"/><w:footnotePr>)" + separators + "</w:footnotePr><w:compat/>")},
        // An empty root keeps its namespace declaration.
        {R"(<w:settings xmlns:w="urn:w"/>)",
         R"(<w:settings xmlns:w="urn:w"><w:footnotePr>)" + separators + "</w:footnotePr></w:settings>"},
        // Already listing notes, or no settings element, or an unclosed w:footnotePr: unchanged.
        {settings_with(R"(<w:footnotePr><w:footnote w:id="0"/><w:footnote w:id="1"/></w:footnotePr>)"), ""},
        {"<w:document/>", ""},
        {R"(<w:settings xmlns:w="urn:w"><w:footnotePr><w:pos w:val="beneathText"/></w:settings>)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string expected = c.expected.empty() ? c.settings : c.expected;
        const std::string once = add_note_separators(c.settings, NoteKind::Footnote);
        EXPECT_EQ(once, expected);
        // A second pass must change nothing, as the first has either listed the notes or found a
        // text it leaves alone.
        EXPECT_EQ(add_note_separators(once, NoteKind::Footnote), once);
    }
}

TEST(AddNoteSeparators, EndnotesBesideFootnotes) {
    const std::string settings =
        settings_with(R"(<w:footnotePr><w:footnote w:id="-1"/><w:footnote w:id="0"/></w:footnotePr>)");
    // The footnotes' list does not count as one for endnotes, so a separate w:endnotePr is added,
    // directly after w:footnotePr.
    EXPECT_EQ(add_note_separators(settings, NoteKind::Endnote),
              settings_with(R"(<w:footnotePr><w:footnote w:id="-1"/><w:footnote w:id="0"/></w:footnotePr>)"
                            R"(<w:endnotePr><w:endnote w:id="-1"/><w:endnote w:id="0"/></w:endnotePr>)"));
}

TEST(NoteReferenceRpr, StyleOrSuperscript) {
    const std::string plain = note_reference_rpr(std::nullopt);
    EXPECT_EQ(plain, R"(<w:rPr><w:vertAlign w:val="superscript"/></w:rPr>)");
    EXPECT_EQ(plain.size(), 49U);
    // The style id goes into an attribute value, so quotes, ampersands and angle brackets must
    // come out as entities.
    EXPECT_EQ(note_reference_rpr("a&b\"<c>"), R"(<w:rPr><w:rStyle w:val="a&amp;b&quot;&lt;c&gt;"/></w:rPr>)");
}

}  // namespace
}  // namespace docx
