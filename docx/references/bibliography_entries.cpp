/*
 * Composes the text of a single bibliography entry as a list of plain and italic pieces. Statutes
 * and cases branch off first and show no authors; for the other kinds the author text is worked
 * out once and handed to the builder for the style. A builder may leave empty slots for missing
 * fields, and merge_pieces drops them and joins neighbours with the same italic setting.
 * Punctuation therefore travels inside the piece it belongs to, and a missing field takes its own
 * separators with it.
 */
#include "docx/references/bibliography_entries.hpp"

#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {

namespace {

constexpr std::string_view kOpenQuote = "\u201C";
constexpr std::string_view kCloseQuote = "\u201D";

// The text argument is built before the condition is tested, so it must be cheap and valid even
// for an empty field; here it is plain concatenation.
MaybePiece plain_if(bool condition, std::string text) {
    return condition ? MaybePiece(plain_piece(std::move(text))) : std::nullopt;
}

// The mark goes inside the closing quote, so a title "T" with a full stop becomes “T.” and the
// caller adds no mark after it.
std::string quoted(std::string_view title, std::string_view mark) {
    std::string out(kOpenQuote);
    out.append(title).append(mark).append(kCloseQuote);
    return out;
}

// A list whose first person is inverted and the others in natural order.
std::vector<std::string> first_inverted(const std::vector<Person>& persons) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < persons.size(); ++i)
        names.push_back(i == 0 ? inverted_name(persons[i]) : natural_name(persons[i]));
    return names;
}

// Joins in two steps so each separator appears only between parts that exist: "Oslo: Press, 1999"
// in full, "Press, 1999" without a city, "Oslo: Press" without a year.
std::string city_publisher_year(const Source& source) {
    const std::string place[] = {source.city, source.publisher};
    const std::string parts[] = {join_nonblank(place, ": "), source.year};
    return join_nonblank(parts, ", ");
}

// With a journal name, volume 12, journal LR, pages 45-60, court HC and year 1990 give "12 LR 45
// (HC 1990)". Without one, the same source gives "[1990] HC 45-60", where the pages are kept
// whole.
std::string case_report(const Source& source) {
    if (!source.journal_name.empty()) {
        const std::string report[] = {source.volume, source.journal_name, first_page(source.pages)};
        const std::string court[] = {source.court, source.year};
        const std::string s1 = join_nonblank(report, " ");
        const std::string s2 = join_nonblank(court, " ");
        return s2.empty() ? s1 : s1 + " (" + s2 + ")";
    }
    // The brackets are added only around a year that exists. A bare "[]" is not blank, so
    // join_nonblank would keep it.
    const std::string parts[] = {source.year.empty() ? std::string{} : "[" + source.year + "]", source.court,
                                 source.pages};
    return join_nonblank(parts, " ");
}

// Legal entries lead with the title. The number slot is empty for every style but IEEE, and APA,
// Chicago and IEEE share the general forms.
std::vector<MaybePiece> statute_or_case(const Source& source, CitationStyle style, const MaybePiece& number) {
    if (source.source_type.kind == SourceType::Kind::Statute) {
        const MaybePiece court = plain_if(!source.court.empty(), " (" + source.court + ")");
        // The year is part of the italic title and is not added again when the title already ends
        // with it.
        const CitationPiece title = italic_piece(title_with_year(source.title, source.year));
        // AGLC entries end without the full stop that the other styles add.
        if (style == CitationStyle::AGLC) return {title, court};
        return {number, title, court, plain_piece(".")};
    }
    const CitationPiece title = italic_piece(source.title);
    if (style == CitationStyle::AGLC) return {title, plain_piece(" "), plain_piece(law_report_citation(source))};
    if (style == CitationStyle::MLA) {
        // MLA separates the report from the court with full stops: "Title. 12 LR 45. HC, 1990."
        const std::string report[] = {source.volume, source.journal_name, first_page(source.pages)};
        const std::string court[] = {source.court, source.year};
        return {title,
                plain_piece(". "),
                plain_piece(join_nonblank(report, " ")),
                plain_piece(". "),
                plain_piece(join_nonblank(court, ", ")),
                plain_piece(".")};
    }
    return {number, title, plain_piece(", "), plain_piece(case_report(source)), plain_piece(".")};
}

// The year stands after the authors, or after the title when there are none: "Doe, J. (2001).
// Title. " against "Title (2001). ". A blank year shows as "n.d." in both forms.
std::vector<MaybePiece> apa_entry(const Source& source, const std::string& a) {
    const std::string y = year_or_nd(source.year);
    if (source.source_type.kind == SourceType::Kind::JournalArticle) {
        std::vector<MaybePiece> pieces;
        // An article title is plain after an author but italic when it leads the entry in the
        // author's place.
        if (!a.empty())
            pieces = {plain_piece(a + " (" + y + "). "), plain_piece(source.title + ". ")};
        else
            pieces = {italic_piece(source.title), plain_piece(" (" + y + "). ")};
        pieces.push_back(italic_piece(source.journal_name));
        // The comma is inside the italic piece, so the journal name and the volume merge into one
        // italic run.
        if (!source.volume.empty()) pieces.push_back(italic_piece(", " + source.volume));
        pieces.push_back(plain_if(!source.pages.empty(), ", " + source.pages));
        pieces.push_back(plain_piece("."));
        return pieces;
    }
    std::vector<MaybePiece> pieces;
    if (!a.empty())
        pieces = {plain_piece(a + " (" + y + "). "), italic_piece(source.title), plain_piece(". ")};
    else
        pieces = {italic_piece(source.title), plain_piece(" (" + y + "). ")};
    pieces.push_back(plain_if(!source.publisher.empty(), source.publisher + "."));
    // Only an internet source shows its URL, and no full stop follows it.
    if (source.source_type.kind == SourceType::Kind::InternetSite)
        pieces.push_back(plain_if(!source.url.empty(), " " + source.url));
    return pieces;
}

std::vector<MaybePiece> mla_entry(const Source& source, const std::string& a) {
    // Without authors this slot is empty and the entry starts with its title.
    std::vector<MaybePiece> pieces{plain_if(!a.empty(), a + ". ")};
    switch (source.source_type.kind) {
        case SourceType::Kind::JournalArticle:
            pieces.insert(pieces.end(),
                          {plain_piece(quoted(source.title, ".")), plain_piece(" "), italic_piece(source.journal_name),
                           plain_if(!source.volume.empty(), ", vol. " + source.volume),
                           plain_if(!source.year.empty(), ", " + source.year),
                           plain_if(!source.pages.empty(), ", pp. " + source.pages), plain_piece(".")});
            break;
        case SourceType::Kind::InternetSite:
            pieces.push_back(plain_piece(quoted(source.title, ".")));
            // The publisher is italic here, so its leading blank is a separate plain piece. Both
            // depend on one test, which keeps a stray blank out when there is no publisher.
            if (!source.publisher.empty())
                pieces.insert(pieces.end(), {plain_piece(" "), italic_piece(source.publisher)});
            pieces.insert(pieces.end(), {plain_if(!source.year.empty(), ", " + source.year),
                                         plain_if(!source.url.empty(), ", " + source.url), plain_piece(".")});
            break;
        // Books, reports and other kinds without a form of their own end here, with an italic
        // title followed by publisher and year.
        default: {
            const std::string details[] = {source.publisher, source.year};
            pieces.insert(pieces.end(), {italic_piece(source.title), plain_piece(". "),
                                         plain_piece(join_nonblank(details, ", ")), plain_piece(".")});
            break;
        }
    }
    return pieces;
}

// Differs from MLA in how the details are set. Volume 12, year 2001 and pages 45-60 follow the
// journal name as " 12 (2001): 45-60."
std::vector<MaybePiece> chicago_entry(const Source& source, const std::string& a) {
    std::vector<MaybePiece> pieces{plain_if(!a.empty(), a + ". ")};
    switch (source.source_type.kind) {
        case SourceType::Kind::JournalArticle:
            pieces.insert(pieces.end(),
                          {plain_piece(quoted(source.title, ".")), plain_piece(" "), italic_piece(source.journal_name),
                           plain_if(!source.volume.empty(), " " + source.volume),
                           plain_if(!source.year.empty(), " (" + source.year + ")"),
                           plain_if(!source.pages.empty(), ": " + source.pages), plain_piece(".")});
            break;
        case SourceType::Kind::InternetSite:
            // Each part ends with its own full stop, so a source without publisher or year leaves
            // no doubled mark.
            pieces.insert(pieces.end(), {plain_piece(quoted(source.title, ".")),
                                         plain_if(!source.publisher.empty(), " " + source.publisher + "."),
                                         plain_if(!source.year.empty(), " " + source.year + "."),
                                         plain_if(!source.url.empty(), " " + source.url + ".")});
            break;
        default:
            pieces.insert(pieces.end(), {italic_piece(source.title), plain_piece(". "),
                                         plain_piece(city_publisher_year(source)), plain_piece(".")});
            break;
    }
    return pieces;
}

std::vector<MaybePiece> ieee_entry(const Source& source, const std::string& a, std::size_t number) {
    // The label ends with a tab that runs to the stop set in the paragraph properties of IEEE
    // entries. Label and authors form one plain piece, such as "[3]", a tab and "J. Doe, ".
    std::vector<MaybePiece> pieces{
        plain_piece("[" + std::to_string(number) + "]\t" + (a.empty() ? std::string{} : a + ", "))};
    switch (source.source_type.kind) {
        case SourceType::Kind::JournalArticle:
            pieces.insert(pieces.end(),
                          {plain_piece(quoted(source.title, ",")), plain_piece(" "), italic_piece(source.journal_name),
                           plain_if(!source.volume.empty(), ", vol. " + source.volume),
                           plain_if(!source.pages.empty(), ", pp. " + source.pages),
                           plain_if(!source.year.empty(), ", " + source.year), plain_piece(".")});
            break;
        case SourceType::Kind::InternetSite:
            pieces.insert(pieces.end(), {plain_piece(quoted(source.title, ",")),
                                         plain_if(!source.publisher.empty(), " " + source.publisher + ","),
                                         plain_piece(" " + year_or_nd(source.year) + "."),
                                         plain_if(!source.url.empty(), " [Online]. Available: " + source.url)});
            break;
        default:
            pieces.insert(pieces.end(), {italic_piece(source.title), plain_piece(". "),
                                         plain_piece(city_publisher_year(source)), plain_piece(".")});
            break;
    }
    return pieces;
}

}  // namespace

// Cuts the first and middle names into parts and takes one initial from each. First "Anne-Marie"
// and middle "Lou" become "Anne-Marie Lou" and give "A. M. L.".
std::string name_initials(const Person& person) {
    const std::string names = person.first + " " + person.middle;
    std::string out;
    std::size_t at = 0;
    while (at < names.size()) {
        // After the last separator the search returns npos. Clamping it to the length makes the
        // rest of the text the final part, and the step past it then ends the loop.
        const std::size_t end = std::min(names.find_first_of(" -", at), names.size());
        // Two separators in a row, or the blank left by an empty first or middle name, make an
        // empty part, which is skipped.
        if (end > at) {
            std::size_t next = at;
            // Moves next past one whole UTF-8 character, so an accented letter is upper-cased as a
            // unit and not cut after its first byte.
            next_char_or_replacement(names, next);
            if (!out.empty()) out += ' ';
            out += upper_case(std::string_view(names).substr(at, next - at));
            out += '.';
        }
        at = end + 1;
    }
    return out;
}

std::string inverted_name(const Person& person) {
    const std::string given[] = {person.first, person.middle};
    const std::string fm = join_nonblank(given, " ");
    return fm.empty() ? person.last : person.last + ", " + fm;
}

// A corporate author is used as written and hides any persons. An empty result tells the entry
// builders to lead with the title.
std::string entry_authors(std::string_view authors, CitationStyle style) {
    const AuthorList list = parse_bibliography_authors(authors);
    if (!list.corporate.empty()) return list.corporate;
    const std::vector<Person> persons = named_persons(list);
    if (persons.empty()) return {};
    switch (style) {
        case CitationStyle::APA: {
            std::vector<std::string> forms;
            for (const Person& person : persons) {
                const std::string initials = name_initials(person);
                // A person without given names is shown by last name alone, with no dangling
                // comma.
                forms.push_back(initials.empty() ? person.last : person.last + ", " + initials);
            }
            if (forms.size() == 1) return forms[0];
            std::string head;
            // Joins all forms but the last, which follows after ", & ". The comma stays with two
            // authors as well: "Doe, J., & Roe, R.".
            for (std::size_t i = 0; i + 1 < forms.size(); ++i) head += (i > 0 ? ", " : "") + forms[i];
            return head + ", & " + forms.back();
        }
        // MLA names at most two persons, the first inverted and the second in natural order; from
        // three on only the first is named.
        case CitationStyle::MLA:
            if (persons.size() == 1) return inverted_name(persons[0]);
            if (persons.size() == 2) return inverted_name(persons[0]) + ", and " + natural_name(persons[1]);
            return inverted_name(persons[0]) + ", et al.";
        case CitationStyle::Chicago:
            // Two persons give "Doe, Jane and Richard Roe"; from three on a comma also stands
            // before "and".
            return join_names(first_inverted(persons), true);
        case CitationStyle::IEEE: {
            std::vector<std::string> names;
            // The trim removes the blank that would lead the name when a person has no initials.
            for (const Person& person : persons)
                names.emplace_back(trim_white_space(name_initials(person) + " " + person.last));
            return join_names(names, true);
        }
        case CitationStyle::AGLC:
            // Up to three persons are listed, without a comma before the final "and"; a longer
            // list is cut to the first.
            if (persons.size() <= 3) return join_names(first_inverted(persons), false);
            return inverted_name(persons[0]) + " et al";
    }
    return {};
}

std::vector<CitationPiece> bibliography_entry(const Source& source, CitationStyle style, std::size_t number) {
    const SourceType::Kind kind = source.source_type.kind;
    if (kind == SourceType::Kind::Statute || kind == SourceType::Kind::Case) {
        // The tab matches the label that ieee_entry writes, so legal entries line up with the rest
        // of the list.
        const MaybePiece prefix = plain_if(style == CitationStyle::IEEE, "[" + std::to_string(number) + "]\t");
        return merge_pieces(statute_or_case(source, style, prefix));
    }
    const std::string a = entry_authors(source.authors, style);
    switch (style) {
        case CitationStyle::APA:
            return merge_pieces(apa_entry(source, a));
        case CitationStyle::MLA:
            return merge_pieces(mla_entry(source, a));
        case CitationStyle::Chicago:
            return merge_pieces(chicago_entry(source, a));
        case CitationStyle::IEEE:
            return merge_pieces(ieee_entry(source, a, number));
        case CitationStyle::AGLC:
            // Uses the same builder as the AGLC citation text. The difference lies in the authors
            // passed in: here the first name is inverted, there all are in natural order.
            return merge_pieces(aglc_note_entry(source, a));
    }
    return {};
}

}  // namespace docx
