/*
 * Checks the text of citations and bibliography entries for five styles and five kinds of source,
 * and the smaller functions they are built from. One table holds the expected strings for each
 * pair of style and kind, and one loop formats each source three ways: a citation without a page,
 * one with a page, and an entry. Formatted pieces are flattened to plain text with asterisks
 * around the italic parts, so a wrong italic range shows up as a text difference. The later tests
 * cover author lists, numbering, law reports and the conversion of pieces to runs.
 */
#include "docx/references/citations.hpp"

#include "docx/references/bibliography_entries.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// The pieces as one text, italic ones between asterisks; neighbours must differ in kind.
std::string rendered(const std::vector<CitationPiece>& pieces) {
    // An empty piece, or two neighbours of the same kind, fails the test even when the joined text
    // is right, because it means pieces were not merged. These checks do not stop the function, so
    // the full text is still returned for comparison.
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FALSE(pieces[i].text.empty());
        if (i > 0) EXPECT_NE(pieces[i].italic, pieces[i - 1].italic) << out;
        out += pieces[i].italic ? "*" + pieces[i].text + "*" : pieces[i].text;
    }
    return out;
}

Source make(SourceType::Kind kind, std::string authors, std::string title, std::string year) {
    Source source;
    source.source_type = {kind, {}};
    source.authors = std::move(authors);
    source.title = std::move(title);
    source.year = std::move(year);
    return source;
}

// The values are picked to expose rules: two given names for initials, an author on the case that
// must not appear in any result, no author on the statute, and no year on the web page, which
// reads n.d. in the styles that show a missing year.
struct Kinds {
    Source book = make(SourceType::Kind::Book, "Smith, John Ronald; Jones, Kate", "Deep Water", "2001");
    Source journal = make(SourceType::Kind::JournalArticle, "Smith, John; Jones, Kate", "On Tides", "2010");
    Source legal_case = make(SourceType::Kind::Case, "Ignored, Person", "Mabo v Queensland", "1992");
    Source statute = make(SourceType::Kind::Statute, "", "Privacy Act 1988", "1988");
    Source web = make(SourceType::Kind::InternetSite, "World Health Organization", "Air Quality", "");

    Kinds() {
        book.publisher = "Harbour Press";
        book.city = "Sydney";
        journal.journal_name = "Marine Letters";
        journal.volume = "12";
        journal.pages = "45-67";
        legal_case.volume = "175";
        legal_case.journal_name = "CLR";
        // A range, of which the report citation shows only the first page: 175 CLR 1.
        legal_case.pages = "1-3";
        legal_case.court = "HCA";
        statute.court = "Cth";
        web.publisher = "WHO";
        web.url = "https://who.int/air";
    }
};

struct Expected {
    CitationStyle style;
    // A pointer to a member lets a row name its source without copying it; the loop applies it to
    // the one Kinds object.
    const Source Kinds::*source;
    std::string citation;  // number 3, no page
    std::string with_page;  // number 3, page " 12 "
    std::string entry;  // number 4
};

TEST(Citations, CitationsAndEntriesOfEveryStyleAndKind) {
    using enum CitationStyle;
    const Kinds k;
    // The same authors show how the styles differ: APA cites "Smith & Jones" and shortens given
    // names to "J. R." in the entry, while MLA writes them out and inverts only the first name.
    // AGLC gives "John Ronald Smith" in a citation but "Smith, John Ronald" in an entry. The page
    // also varies by kind in AGLC: " s 12" for the statute, ", 12" for the case and " 12" for the
    // others. Only the IEEE rows show the number, 3 in citations and 4 in entries.
    const std::vector<Expected> table = {
        {APA, &Kinds::book, "(Smith & Jones, 2001)", "(Smith & Jones, 2001, p. 12)",
         "Smith, J. R., & Jones, K. (2001). *Deep Water*. Harbour Press."},
        {APA, &Kinds::journal, "(Smith & Jones, 2010)", "(Smith & Jones, 2010, p. 12)",
         "Smith, J., & Jones, K. (2010). On Tides. *Marine Letters, 12*, 45-67."},
        {APA, &Kinds::legal_case, "(*Mabo v Queensland*, 1992)", "(*Mabo v Queensland*, 1992, p. 12)",
         "*Mabo v Queensland*, 175 CLR 1 (HCA 1992)."},
        {APA, &Kinds::statute, "(*Privacy Act 1988*)", "(*Privacy Act 1988*, p. 12)", "*Privacy Act 1988* (Cth)."},
        {APA, &Kinds::web, "(World Health Organization, n.d.)", "(World Health Organization, n.d., p. 12)",
         "World Health Organization (n.d.). *Air Quality*. WHO. https://who.int/air"},
        {MLA, &Kinds::book, "(Smith and Jones)", "(Smith and Jones 12)",
         "Smith, John Ronald, and Kate Jones. *Deep Water*. Harbour Press, 2001."},
        {MLA, &Kinds::journal, "(Smith and Jones)", "(Smith and Jones 12)",
         "Smith, John, and Kate Jones. \u201COn Tides.\u201D *Marine Letters*, vol. 12, 2010, pp. 45-67."},
        {MLA, &Kinds::legal_case, "(*Mabo v Queensland*)", "(*Mabo v Queensland* 12)",
         "*Mabo v Queensland*. 175 CLR 1. HCA, 1992."},
        {MLA, &Kinds::statute, "(*Privacy Act 1988*)", "(*Privacy Act 1988* 12)", "*Privacy Act 1988* (Cth)."},
        {MLA, &Kinds::web, "(World Health Organization)", "(World Health Organization 12)",
         "World Health Organization. \u201CAir Quality.\u201D *WHO*, https://who.int/air."},
        {Chicago, &Kinds::book, "(Smith and Jones 2001)", "(Smith and Jones 2001, 12)",
         "Smith, John Ronald and Kate Jones. *Deep Water*. Sydney: Harbour Press, 2001."},
        {Chicago, &Kinds::journal, "(Smith and Jones 2010)", "(Smith and Jones 2010, 12)",
         "Smith, John and Kate Jones. \u201COn Tides.\u201D *Marine Letters* 12 (2010): 45-67."},
        {Chicago, &Kinds::legal_case, "(*Mabo v Queensland* 1992)", "(*Mabo v Queensland* 1992, 12)",
         "*Mabo v Queensland*, 175 CLR 1 (HCA 1992)."},
        {Chicago, &Kinds::statute, "(*Privacy Act 1988*)", "(*Privacy Act 1988*, 12)", "*Privacy Act 1988* (Cth)."},
        {Chicago, &Kinds::web, "(World Health Organization n.d.)", "(World Health Organization n.d., 12)",
         "World Health Organization. \u201CAir Quality.\u201D WHO. https://who.int/air."},
        {IEEE, &Kinds::book, "[3]", "[3, p. 12]",
         "[4]\tJ. R. Smith and K. Jones, *Deep Water*. Sydney: Harbour Press, 2001."},
        {IEEE, &Kinds::journal, "[3]", "[3, p. 12]",
         "[4]\tJ. Smith and K. Jones, \u201COn Tides,\u201D *Marine Letters*, vol. 12, pp. 45-67, 2010."},
        {IEEE, &Kinds::legal_case, "[3]", "[3, p. 12]", "[4]\t*Mabo v Queensland*, 175 CLR 1 (HCA 1992)."},
        {IEEE, &Kinds::statute, "[3]", "[3, p. 12]", "[4]\t*Privacy Act 1988* (Cth)."},
        {IEEE, &Kinds::web, "[3]", "[3, p. 12]",
         "[4]\tWorld Health Organization, \u201CAir Quality,\u201D WHO, n.d.. [Online]. Available: https://who.int/air"},
        {AGLC, &Kinds::book, "John Ronald Smith and Kate Jones, *Deep Water* (Harbour Press, 2001)",
         "John Ronald Smith and Kate Jones, *Deep Water* (Harbour Press, 2001) 12",
         "Smith, John Ronald and Kate Jones, *Deep Water* (Harbour Press, 2001)"},
        {AGLC, &Kinds::journal, "John Smith and Kate Jones, \u2018On Tides\u2019 (2010) 12 *Marine Letters* 45",
         "John Smith and Kate Jones, \u2018On Tides\u2019 (2010) 12 *Marine Letters* 45 12",
         "Smith, John and Kate Jones, \u2018On Tides\u2019 (2010) 12 *Marine Letters* 45"},
        {AGLC, &Kinds::legal_case, "*Mabo v Queensland* (1992) 175 CLR 1", "*Mabo v Queensland* (1992) 175 CLR 1, 12",
         "*Mabo v Queensland* (1992) 175 CLR 1"},
        {AGLC, &Kinds::statute, "*Privacy Act 1988* (Cth)", "*Privacy Act 1988* (Cth) s 12",
         "*Privacy Act 1988* (Cth)"},
        {AGLC, &Kinds::web,
         "World Health Organization, \u2018Air Quality\u2019, *WHO* (Web Page) <https://who.int/air>",
         "World Health Organization, \u2018Air Quality\u2019, *WHO* (Web Page) <https://who.int/air> 12",
         "World Health Organization, \u2018Air Quality\u2019, *WHO* (Web Page) <https://who.int/air>"},
    };
    for (const Expected& e : table) {
        const Source& source = k.*(e.source);
        // Names the row in a failure message by title and by the numeric value of the style, since
        // all rows share the same three checks.
        SCOPED_TRACE(source.title + " / " + std::to_string(static_cast<int>(e.style)));
        EXPECT_EQ(rendered(format_citation(source, e.style, 3, "")), e.citation);
        // The blanks around the page must be trimmed, as the expected strings hold a bare 12.
        EXPECT_EQ(rendered(format_citation(source, e.style, 3, " 12 ")), e.with_page);
        EXPECT_EQ(rendered(bibliography_entry(source, e.style, 4)), e.entry);
    }
}

TEST(Citations, AuthorListsByStyle) {
    using enum CitationStyle;
    const std::string three = "Smith, Ann; Jones, Bo; Brown, Cy";
    const std::string four = three + "; Lee, Di";
    // With three authors Chicago still names all of them, while APA and MLA shorten to the first.
    // AGLC is tried with four and writes "et al" without a full stop.
    EXPECT_EQ(citation_authors(three, Chicago), "Smith, Jones, and Brown");
    EXPECT_EQ(citation_authors(three, APA), "Smith et al.");
    EXPECT_EQ(citation_authors(three, MLA), "Smith et al.");
    EXPECT_EQ(citation_authors(four, AGLC), "Ann Smith et al");
    // In an entry only the first author is inverted; those after it read given name first.
    EXPECT_EQ(entry_authors(three, MLA), "Smith, Ann, et al.");
    EXPECT_EQ(entry_authors(three, Chicago), "Smith, Ann, Bo Jones, and Cy Brown");
    EXPECT_EQ(entry_authors(four, AGLC), "Smith, Ann et al");
    // An author without a given name stands as the bare surname, with no comma or initials after
    // it.
    EXPECT_EQ(entry_authors("Smith, John Ronald; Jones", APA), "Smith, J. R., & Jones");
    // A hyphenated name gives one initial per part, in upper case, and the surname adds none.
    // Without given names the result is empty rather than a lone full stop.
    EXPECT_EQ(name_initials({"Smith", "jean-paul", "marie"}), "J. P. M.");
    EXPECT_EQ(name_initials({"Smith", "", ""}), "");

    // Without authors the italic title is the label, and a blank year reads n.d.
    const Source untitled = make(SourceType::Kind::Book, "", "Ghosts", " ");
    // A page of blanks counts as no page, so no ", p." is added.
    EXPECT_EQ(rendered(format_citation(untitled, APA, 1, "   ")), "(*Ghosts*, n.d.)");
    // With neither author nor title, only the year part and its punctuation remain.
    EXPECT_EQ(rendered(bibliography_entry(make(SourceType::Kind::Book, "", "", ""), APA, 1)), " (n.d.). ");
}

TEST(Citations, NumbersFollowTheFirstCitation) {
    std::vector<Source> sources(3);
    sources[0].tag = "a";
    sources[1].tag = "b";
    sources[2].tag = "c";
    // The second "b" keeps number 1, and "x" has no source and uses up no number, so the uncited
    // "c" is given 3.
    const std::vector<std::string> cited = {"b", "a", "b", "x"};
    EXPECT_EQ(citation_numbers(sources, cited), (CitationNumbers{{"b", 1}, {"a", 2}, {"c", 3}}));
}

TEST(Citations, LawReportsAndPieceHelpers) {
    Source source = make(SourceType::Kind::Case, "", "X v Y", "");
    source.volume = "175";
    source.journal_name = "CLR";
    // The range is joined by an en dash here, and it is cut to its first page just like one with a
    // hyphen.
    source.pages = "1\u20133";
    EXPECT_EQ(law_report_citation(source), "175 CLR 1");
    source.volume.clear();
    source.year = "2004";
    // Without a volume the year takes its place, in square brackets.
    EXPECT_EQ(law_report_citation(source), "[2004] CLR 1");
    source.journal_name.clear();
    source.court = "HCA";
    // Without a report series the court stands in, and the page range is then kept whole.
    EXPECT_EQ(law_report_citation(source), "[2004] HCA 1\u20133");
    // The title already ends in the year, so it is trimmed but the year is not added again.
    EXPECT_EQ(title_with_year(" Act 1988 ", "1988"), "Act 1988");

    // The missing piece is dropped before merging, so the plain pieces on either side of it become
    // neighbours and join into ", 2001)".
    const std::vector<MaybePiece> pieces = {plain_piece("("), italic_piece("T"), plain_piece(", 2001"), std::nullopt,
                                            plain_piece(")")};
    EXPECT_EQ(merge_pieces(pieces),
              (std::vector<CitationPiece>{plain_piece("("), italic_piece("T"), plain_piece(", 2001)")}));

    const std::vector<CitationPiece> runs = {italic_piece("T"), plain_piece("a\tb")};
    // The tab turns into an element within the same run. Without base properties a plain piece
    // gets no properties element at all.
    EXPECT_EQ(italic_pieces_runs(runs, ""),
              "<w:r><w:rPr><w:i/></w:rPr><w:t>T</w:t></w:r><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>");
    // The italic element goes between the bold and the size, since the order of run properties is
    // fixed by the WordprocessingML schema; appending it at the end would break that order. The 55
    // characters compared cover the first run up to its opening text tag.
    EXPECT_EQ(italic_pieces_runs(runs, "<w:rPr><w:b/><w:sz w:val=\"20\"/></w:rPr>").substr(0, 55),
              "<w:r><w:rPr><w:b/><w:i/><w:sz w:val=\"20\"/></w:rPr><w:t>");
}

}  // namespace
}  // namespace docx
