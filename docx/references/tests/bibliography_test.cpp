/*
 * Checks how citation fields and the bibliography block are refreshed from the sources stored in
 * the package, and how the bibliography is ordered and grouped by style. The helpers write fields
 * whose result is "old", store a sources text, and read the paragraph texts back from the
 * serialized body. A paragraph that still reads "old" is therefore one the update left alone.
 * Sources have to be stored before the update runs, except where their absence is what is tested.
 */
#include "docx/references/bibliography.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/references/tests/references_test_support.hpp"
#include "docx/xml/namespaces.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

std::string citation(std::string_view instruction, std::string_view rpr = "") {
    return "<w:p>" + complex_field_xml(instruction, "old", rpr, false) + "</w:p>";
}

std::string bibliography_block() {
    const FieldBlockParagraph old{"", "<w:r><w:t>old</w:t></w:r>"};
    return field_block_xml("BIBLIOGRAPHY", {}, old, false, {});
}

// An empty author leaves out the whole author element. The arguments go in unescaped, so they must
// already be valid XML text. The default year is the 2001 seen in the expected results.
std::string source_xml(std::string_view tag, std::string_view type, std::string_view author, std::string_view title,
                       std::string_view year = "2001") {
    std::string out = "<b:Source><b:Tag>";
    out.append(tag).append("</b:Tag><b:SourceType>").append(type).append("</b:SourceType>");
    if (!author.empty())
        out.append("<b:Author><b:Author><b:Corporate>").append(author).append("</b:Corporate></b:Author></b:Author>");
    out.append("<b:Title>").append(title).append("</b:Title><b:Year>").append(year).append("</b:Year></b:Source>");
    return out;
}

// Returns void because a fatal gtest assertion needs that. A failure leaves only this helper, and
// the calling test runs on.
void store_sources(Document& doc, std::string_view style, std::string_view entries) {
    std::string text = "<b:Sources StyleName=\"";
    text.append(style).append("\" xmlns:b=\"").append(bibliography_namespace).append("\">");
    text.append(entries).append("</b:Sources>");
    ASSERT_TRUE(write_sources_xml(doc.package, text));
}

// The text of each paragraph of a document text, a tab as "\t".
std::vector<std::string> paragraph_texts(std::string_view xml) {
    std::vector<std::string> texts;
    // Matches only paragraphs whose start tag has no attributes, which is how the helpers here
    // write them.
    for (std::size_t p = xml.find("<w:p>"); p != std::string_view::npos; p = xml.find("<w:p>", p + 1)) {
        const std::size_t end = xml.find("</w:p>", p);
        std::string text;
        for (std::size_t at = p; at < end;) {
            const std::size_t t = xml.find("<w:t", at);
            const std::size_t tab = xml.find("<w:tab/>", at);
            // The tab element itself begins with "<w:t", so both searches can land on the same
            // offset. The "<=" makes the tab win; with "<" it would be passed over as some other
            // element.
            if (tab < end && tab <= t) {
                text += '\t';
                at = tab + 1;
                continue;
            }
            if (t >= end) break;
            const std::size_t gt = xml.find('>', t);
            // The search prefix also fits names such as w:tbl, so only a tag that ends or has a
            // space right after the "t" yields text.
            if (xml.substr(t, 5) == "<w:t>" || xml.substr(t, 5) == "<w:t ") {
                const std::size_t close = xml.find("</w:t>", gt);
                text.append(xml.substr(gt + 1, close - gt - 1));
            }
            at = gt;
        }
        texts.push_back(text);
    }
    return texts;
}

TEST(Bibliography, IeeeNumbersByFirstCitationAndASecondRunChangesNothing) {
    Document doc = test::document_with_body(citation("CITATION c \\l 3081") + citation("CITATION a \\p 7 \\l 3081") +
                                            bibliography_block());
    // Stored as a, b, c but cited as c, then a. Hence c gets 1, a gets 2, and the uncited b
    // follows with 3.
    store_sources(doc, "IEEE",
                  source_xml("a", "Book", "Alpha", "A") + source_xml("b", "Book", "Beta", "B") +
                      source_xml("c", "Book", "Gamma", "C"));
    EXPECT_EQ(update_citations_and_bibliography(doc), true);
    const std::string xml = doc.body.to_xml();
    EXPECT_EQ(paragraph_texts(xml), (std::vector<std::string>{"[1]", "[2, p. 7]", "[1]\tGamma, C. 2001.",
                                                              "[2]\tAlpha, A. 2001.", "[3]\tBeta, B. 2001."}));
    // The second run must report no change and leave the text identical, so that refreshing a
    // document twice is harmless.
    EXPECT_EQ(update_citations_and_bibliography(doc), false);
    EXPECT_EQ(doc.body.to_xml(), xml);
}

TEST(Bibliography, OrderAndGroupsByStyle) {
    const auto source = [](std::string tag, std::string authors, SourceType::Kind kind) {
        Source s;
        s.tag = std::move(tag);
        s.authors = std::move(authors);
        s.title = "T";
        s.source_type = {kind, {}};
        return s;
    };
    using enum SourceType::Kind;
    // Acme sorts before both Browns. "Brown, Zed" and "brown, Anna" count as equal and keep their
    // input order; if case or given names mattered, the result 3, 1, 2 would differ.
    const std::vector<Source> apa = {source("1", "Brown, Zed", Book), source("2", "brown, Anna", Book),
                                     source("3", "Acme Group", Book)};
    std::vector<std::string> tags;
    for (const Source& s : bibliography_order(apa, CitationStyle::APA, {})) tags.push_back(s.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"3", "1", "2"}));

    // The input mixes the kinds on purpose: the book comes third yet is listed first, and the two
    // statutes, apart in the input, end up under one heading.
    const std::vector<Source> aglc = {source("s1", "", Statute), source("w", "Who", InternetSite),
                                      source("b", "Zed, Ann", Book), source("s2", "", Statute)};
    std::vector<std::string> texts;
    for (const FieldBlockParagraph& paragraph : bibliography_paragraphs(aglc, CitationStyle::AGLC, {})) {
        const bool heading = paragraph.ppr.find("Heading2") != std::string::npos;
        // The runs are wrapped in a paragraph because the reader looks for paragraph tags; this
        // gives exactly one text, at index 0.
        const auto text = paragraph_texts("<w:p>" + paragraph.runs + "</w:p>");
        texts.push_back((heading ? "# " : "") + text[0]);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"# A Articles/Books/Reports", "Zed, Ann, T", "# B Legislation", "T", "T",
                                               "# C Other", "Who, \u2018T\u2019 (Web Page)"}));
    EXPECT_TRUE(bibliography_paragraphs({}, CitationStyle::APA, {}).empty());
}

TEST(Bibliography, CitationsKeepTheirFormattingAndLockedOrNestedFieldsStay) {
    std::string locked = citation("CITATION a");
    // 21 is the length of the replaced attribute, so the lock is added right behind it in the
    // first field character.
    locked.replace(locked.find("w:fldCharType=\"begin\""), 21, "w:fldCharType=\"begin\" w:fldLock=\"1\"");
    std::string nested = complex_field_xml("CITATION a", "", "", false);
    // Inserting before the last run puts the PAGE field inside the citation field, which makes the
    // citation the outer of two nested fields.
    nested.insert(nested.rfind("<w:r>"), complex_field_xml("PAGE", "1", "", false));
    nested = "<w:p>" + nested + "</w:p>";
    Document doc = test::document_with_body(citation("CITATION a \\p 12", "<w:rPr><w:b/></w:rPr>") + locked + nested +
                                            citation("CITATION missing"));
    store_sources(doc, "APA", source_xml("a", "Book", "Acme", "Report"));
    ASSERT_EQ(update_citations_and_bibliography(doc), true);
    const std::string xml = doc.body.to_xml();
    // The bold properties passed for the old result must reappear on the new one.
    EXPECT_NE(xml.find("<w:r><w:rPr><w:b/></w:rPr><w:t>(Acme, 2001, p. 12)</w:t></w:r>"), std::string::npos) << xml;
    const auto texts = paragraph_texts(xml);
    ASSERT_EQ(texts.size(), 4u);
    // The locked field keeps its result, the outer field keeps the nested "1", and a tag without a
    // source leaves the old text in place.
    EXPECT_EQ(texts[1], "old");
    EXPECT_EQ(texts[2], "1");
    EXPECT_EQ(texts[3], "old");
}

TEST(Bibliography, WithoutSourcesTheBibliographySaysSo) {
    const std::string body = citation("CITATION a") + bibliography_block();
    Document doc = test::document_with_body(body);
    // The update still counts as a change, because the bibliography text is replaced by the notice
    // while the citation stays "old". Repeating it changes nothing.
    ASSERT_EQ(update_citations_and_bibliography(doc), true);
    EXPECT_EQ(paragraph_texts(doc.body.to_xml()), (std::vector<std::string>{"old", std::string(kNoSources)}));
    EXPECT_EQ(update_citations_and_bibliography(doc), false);
}

}  // namespace
}  // namespace docx
