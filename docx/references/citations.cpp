/*
 * Builds the citation shown in running text and supplies the name, year, page and joining helpers
 * that bibliography entries use as well. format_citation picks a label, wraps it in the
 * punctuation of the style and passes the pieces through merge_pieces; italic_pieces_runs then
 * turns them into runs. Citation numbers depend on the order of the cited tags, so they are worked
 * out for the whole document and passed in. The functions keep no state between calls.
 */
#include "docx/references/citations.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {

namespace {

// The search resumes at the place of the erasure, since the following text has moved there. The
// searched text must not be empty, or the loop would not end.
void erase_all(std::string& text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

std::string trimmed(std::string_view text) { return std::string(trim_white_space(text)); }

std::vector<std::string> natural_names(std::span<const Person> persons) {
    std::vector<std::string> names;
    for (const Person& person : persons) names.push_back(natural_name(person));
    return names;
}

}  // namespace

CitationPiece plain_piece(std::string text) { return {std::move(text), false}; }
CitationPiece italic_piece(std::string text) { return {std::move(text), true}; }

// Tags come in field order and repeats are kept; citation_numbers skips them when it counts.
std::vector<std::string> cited_source_tags(std::string_view xml) {
    std::vector<std::string> tags;
    for (const Field& field : parse_fields(xml)) {
        FieldInstruction instruction = parse_field_instruction(field.instruction);
        if (instruction.name == "CITATION" && !instruction.args.empty()) tags.push_back(std::move(instruction.args[0]));
    }
    return tags;
}

// Numbers cited sources by first citation, then the rest in source order. Sources A, B, C with
// citations C, X, C, A give C 1, A 2, B 3: the second C changes nothing, and X takes no number
// because no source has that tag.
CitationNumbers citation_numbers(std::span<const Source> sources, std::span<const std::string> cited) {
    CitationNumbers numbers;
    for (const std::string& tag : cited) {
        if (numbers.contains(tag)) continue;
        if (std::ranges::any_of(sources, [&](const Source& source) { return source.tag == tag; }))
            numbers.emplace(tag, numbers.size() + 1);
    }
    for (const Source& source : sources)
        if (!numbers.contains(source.tag)) numbers.emplace(source.tag, numbers.size() + 1);
    return numbers;
}

// A text of blanks alone is skipped together with its separator. The texts that remain are
// appended as they are, without trimming.
std::string join_nonblank(std::span<const std::string> texts, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const std::string& text : texts) {
        if (trim_white_space(text).empty()) continue;
        if (!first) out.append(separator);
        out.append(text);
        first = false;
    }
    return out;
}

// The flag matters from three names on: "A, B, and C" with it, "A, B and C" without. Two names are
// joined by "and" alone.
std::string join_names(std::span<const std::string> names, bool oxford_comma) {
    if (names.empty()) return {};
    if (names.size() == 1) return names[0];
    if (names.size() == 2) return names[0] + " and " + names[1];
    std::string out;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        if (i > 0) out += ", ";
        out += names[i];
    }
    if (oxford_comma) out += ",";
    return out + " and " + names.back();
}

std::string natural_name(const Person& person) {
    const std::string parts[] = {person.first, person.middle, person.last};
    return join_nonblank(parts, " ");
}

std::string year_or_nd(std::string_view year) {
    const std::string_view trimmed_year = trim_white_space(year);
    return trimmed_year.empty() ? "n.d." : std::string(trimmed_year);
}

std::string title_with_year(std::string_view title, std::string_view year) {
    const std::string_view t = trim_white_space(title);
    const std::string_view y = trim_white_space(year);
    // Keeps a year from showing twice: "Example Act 1988" with year 1988 is unchanged, while
    // "Example Act" becomes "Example Act 1988".
    if (y.empty() || t.ends_with(y)) return std::string(t);
    return std::string(t) + " " + std::string(y);
}

// Cuts at the first comma, hyphen, en dash or blank, so "45-60" gives "45". Text without a
// separator is returned whole, and text that begins with one gives an empty result.
std::string first_page(std::string_view pages) {
    for (std::size_t at = 0; at < pages.size();) {
        // Remembers where the character starts, because decoding moves the position past it and an
        // en dash takes several bytes.
        const std::size_t from = at;
        const char32_t c = next_char_or_replacement(pages, at);
        if (c == ',' || c == '-' || c == U'\u2013' || is_white_space(c)) return std::string(pages.substr(0, from));
    }
    return std::string(pages);
}

// The form depends on the fields present. Year 1990, volume 12, journal LR and page 45 give
// "(1990) 12 LR 45"; without a volume "[1990] LR 45"; without a journal the court stands in its
// place, as in "[1990] HC 45".
std::string law_report_citation(const Source& source) {
    const std::string page = first_page(source.pages);
    if (!source.volume.empty() && !source.journal_name.empty()) {
        const std::string parts[] = {"(" + source.year + ")", source.volume, source.journal_name, page};
        std::string out = join_nonblank(parts, " ");
        // An empty year leaves "()" at the front, which join_nonblank keeps because it isn't
        // blank. Removing it with its blank turns "() 12 LR 45" into "12 LR 45".
        erase_all(out, "() ");
        return out;
    }
    if (!source.journal_name.empty()) {
        const std::string parts[] = {"[" + source.year + "]", source.journal_name, page};
        std::string out = join_nonblank(parts, " ");
        erase_all(out, "[] ");
        return out;
    }
    const std::string parts[] = {source.year.empty() ? std::string{} : "[" + source.year + "]", source.court,
                                 source.pages};
    return join_nonblank(parts, " ");
}

// The caller formats the authors, so citations and bibliography entries can share this text with
// different name orders. Nothing is added at the end, which lets format_citation append a page.
std::vector<MaybePiece> aglc_note_entry(const Source& source, std::string_view authors) {
    std::vector<MaybePiece> pieces;
    if (!authors.empty()) pieces.push_back(plain_piece(std::string(authors) + ", "));
    switch (source.source_type.kind) {
        case SourceType::Kind::JournalArticle: {
            std::string head = "\u2018" + source.title + "\u2019 (" + source.year + ") " + source.volume;
            // The text already ends with a blank after the year's bracket, so another is needed
            // only after a volume. The journal name then follows one blank in either case.
            if (!source.volume.empty()) head += " ";
            pieces.push_back(plain_piece(std::move(head)));
            pieces.push_back(italic_piece(source.journal_name));
            if (const std::string page = first_page(source.pages); !page.empty())
                pieces.push_back(plain_piece(" " + page));
            break;
        }
        case SourceType::Kind::InternetSite:
            pieces.push_back(plain_piece("\u2018" + source.title + "\u2019"));
            if (!source.publisher.empty()) {
                pieces.push_back(plain_piece(", "));
                pieces.push_back(italic_piece(source.publisher));
            }
            pieces.push_back(
                plain_piece(" (Web Page" + (source.year.empty() ? std::string{} : ", " + source.year) + ")"));
            if (!source.url.empty()) pieces.push_back(plain_piece(" <" + source.url + ">"));
            break;
        default: {
            pieces.push_back(italic_piece(source.title));
            const std::string parts[] = {source.publisher, source.year};
            // With neither publisher nor year the brackets are left out altogether.
            if (const std::string details = join_nonblank(parts, ", "); !details.empty())
                pieces.push_back(plain_piece(" (" + details + ")"));
            break;
        }
    }
    return pieces;
}

// Persons without a last name are dropped before anyone counts them, so they don't push a list
// over an "et al." limit.
std::vector<Person> named_persons(const AuthorList& authors) {
    std::vector<Person> persons;
    for (const Person& person : authors.persons)
        if (!person.last.empty()) persons.push_back(person);
    return persons;
}

// An empty result makes format_citation use the title as the label. Apart from AGLC, which gives
// natural names, persons are shown by last name only.
std::string citation_authors(std::string_view authors, CitationStyle style) {
    const AuthorList list = parse_bibliography_authors(authors);
    if (!list.corporate.empty()) return list.corporate;
    const std::vector<Person> persons = named_persons(list);
    if (persons.empty()) return {};
    if (style == CitationStyle::AGLC) {
        if (persons.size() <= 3) return join_names(natural_names(persons), false);
        return natural_name(persons[0]) + " et al";
    }
    if (persons.size() == 1) return persons[0].last;
    if (persons.size() == 2) return persons[0].last + (style == CitationStyle::APA ? " & " : " and ") + persons[1].last;
    // Chicago still names three persons; the remaining styles shorten from three on, and Chicago
    // from four.
    if (persons.size() == 3 && style == CitationStyle::Chicago) {
        const std::string lasts[] = {persons[0].last, persons[1].last, persons[2].last};
        return join_names(lasts, true);
    }
    return persons[0].last + " et al.";
}

std::vector<CitationPiece> format_citation(const Source& source, CitationStyle style, std::size_t number,
                                           std::string_view page_text) {
    const SourceType::Kind kind = source.source_type.kind;
    const bool is_case = kind == SourceType::Kind::Case;
    const bool is_statute = kind == SourceType::Kind::Statute;
    CitationPiece label;
    // Cases and statutes are labelled by their italic title, and their authors are not looked at.
    // Other sources fall back to the title only when no author can be shown.
    if (is_case) {
        label = italic_piece(source.title);
    } else if (is_statute) {
        label = italic_piece(title_with_year(source.title, source.year));
    } else {
        std::string authors = citation_authors(source.authors, style);
        label = authors.empty() ? italic_piece(source.title) : plain_piece(std::move(authors));
    }
    const std::string page = trimmed(page_text);
    const bool has_page = !page.empty();

    std::vector<MaybePiece> pieces;
    switch (style) {
        case CitationStyle::APA:
            pieces = {plain_piece("("), label};
            // The label of a statute already carries its year, so APA and Chicago add it for other
            // kinds only. A full APA citation reads "(Doe, 2001, p. 5)".
            if (!is_statute) pieces.push_back(plain_piece(", " + year_or_nd(source.year)));
            if (has_page) pieces.push_back(plain_piece(", p. " + page));
            pieces.push_back(plain_piece(")"));
            break;
        case CitationStyle::MLA:
            pieces = {plain_piece("("), label};
            if (has_page) pieces.push_back(plain_piece(" " + page));
            pieces.push_back(plain_piece(")"));
            break;
        case CitationStyle::Chicago:
            pieces = {plain_piece("("), label};
            if (!is_statute) pieces.push_back(plain_piece(" " + year_or_nd(source.year)));
            if (has_page) pieces.push_back(plain_piece(", " + page));
            pieces.push_back(plain_piece(")"));
            break;
        case CitationStyle::IEEE:
            // Number and page are all IEEE shows, as in "[3, p. 5]"; the label plays no part.
            pieces = {plain_piece("[" + std::to_string(number) + (has_page ? ", p. " + page : std::string{}) + "]")};
            break;
        case CitationStyle::AGLC:
            // AGLC has no enclosing brackets and builds its pieces from the source itself instead
            // of the label. How the page is attached differs by kind: after a comma for a case,
            // after "s" for a statute, after a blank otherwise.
            if (is_case) {
                pieces = {italic_piece(source.title), plain_piece(" " + law_report_citation(source))};
                if (has_page) pieces.push_back(plain_piece(", " + page));
            } else if (is_statute) {
                pieces = {italic_piece(title_with_year(source.title, source.year))};
                if (!source.court.empty()) pieces.push_back(plain_piece(" (" + source.court + ")"));
                if (has_page) pieces.push_back(plain_piece(" s " + page));
            } else {
                pieces = aglc_note_entry(source, citation_authors(source.authors, CitationStyle::AGLC));
                if (has_page) pieces.push_back(plain_piece(" " + page));
            }
            break;
    }
    return merge_pieces(pieces);
}

// Drops missing and empty pieces before comparing styles, so an empty one can't split two alike
// neighbours. Italic "T", nothing, plain ". " and plain "X" become italic "T" and plain ". X".
std::vector<CitationPiece> merge_pieces(std::span<const MaybePiece> pieces) {
    std::vector<CitationPiece> merged;
    for (const MaybePiece& piece : pieces) {
        if (!piece || piece->text.empty()) continue;
        if (!merged.empty() && merged.back().italic == piece->italic)
            merged.back().text += piece->text;
        else
            merged.push_back(*piece);
    }
    return merged;
}

std::string italic_pieces_runs(std::span<const CitationPiece> pieces, std::string_view base_rpr) {
    if (pieces.empty()) return {};
    // The italic element needs a w:rPr to sit in, so an empty one is supplied when the base has
    // none.
    const std::string container = base_rpr.empty() ? std::string("<w:rPr></w:rPr>") : std::string(base_rpr);
    // Child elements of w:rPr have a fixed order in the schema, so w:i is placed by that order and
    // not simply appended.
    const std::string italic_rpr = set_property_child(container, "w:rPr", "w:i", "<w:i/>", RPR_CHILD_ORDER);
    std::string runs;
    // Plain pieces get the base properties unchanged, so they stay italic where the base is itself
    // italic.
    for (const CitationPiece& piece : pieces) runs += text_run_xml(piece.text, piece.italic ? italic_rpr : base_rpr);
    return runs;
}

}  // namespace docx
