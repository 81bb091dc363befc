/*
 * Feeds one arbitrary text to each reader in turn and checks only what must hold whatever the text
 * says: views stay inside the input, spans are ordered and start at '<', and edits grow the text
 * by a bounded amount. Readers that work on the same construct are also checked against each
 * other, so that one cannot find what the other denies. A few results are dropped, and those calls
 * can fail only by crashing or hanging.
 */
#pragma once
// One input run through every reader of document fragments that faces text from a
// file: the XML element and fragment readers, the field characters, the drawing
// reader and the part prefix translation. The libFuzzer target calls it, and so
// does the unit test that replays the committed corpus. A broken invariant aborts.

#include "docx/body/field_chars.hpp"
#include "docx/drawings/drawing_props.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/part_prefixes.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace docx::fuzz {

inline void check(bool holds) {
    if (!holds) std::abort();
}

// Whether `part` is a view into `whole`.
inline bool is_within(std::string_view part, std::string_view whole) {
    // An empty view passes without a look at its pointer, so a reader may return a default one for
    // "nothing found".
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

inline void check_span(std::string_view text, const ElementSpan& span) {
    check(span.start <= span.end && span.end <= text.size() && text[span.start] == '<');
}

inline void run_fragment_readers(std::string_view input) {
    constexpr std::string_view names[] = {"w:r",       "w:t",    "w:body",     "wp:inline",
                                          "wp:anchor", "a:blip", "w:settings", "Types"};
    constexpr std::string_view fragment = "<x/>";

    check(unescape_xml(input).size() <= input.size());
    check(xml_fragment_text(input).size() <= input.size());
    check(is_within(trim_white_space(input), input));
    const std::string_view tag = start_tag_of(input);
    // Even an empty result must point at the start of the input, which is_within would not demand.
    check(tag.data() == input.data() && tag.size() <= input.size());
    for (const std::string_view name : names) {
        if (starts_with_tag(input, name)) check(input.substr(1, name.size()) == name);
        if (const auto span = find_element_span(input, name)) {
            check_span(input, *span);
            check(starts_with_tag(input.substr(span->start), name));
        }
        const std::size_t appended = append_child_xml(input, name, fragment).size();
        // Filling <w:r/> with <x/> gives <w:r><x/></w:r>, 6 characters to 15: the fragment's 4,
        // the name's 3 and 2 more, within the bound.
        check(appended == input.size() || appended <= input.size() + fragment.size() + name.size() + 3);
        const std::size_t expanded = expand_empty_element(input, name).size();
        // <w:r/> becomes <w:r></w:r>: the slash goes and a closing tag of name plus 3 comes, so
        // growth is exactly name plus 2.
        check(expanded == input.size() || expanded == input.size() + name.size() + 2);
        check(is_within(element_inner_text(input, name), input));
    }

    if (const auto body = find_body_start_tag(input)) check_span(input, *body);
    std::size_t previous_end = 0;
    for (const ChildElement& child : body_child_elements(input)) {
        // Children come in document order without overlap; gaps between them are allowed.
        check(child.start >= previous_end && child.start < child.end && child.end <= input.size());
        previous_end = child.end;
    }

    for (const FieldPiece& piece : parse_complex_field(input)) check(piece.instruction.size() <= input.size());
    std::vector<std::string_view> texts;
    // The <= gives an empty last line to empty input and to input ending in a newline, so texts is
    // never empty.
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t line_end = std::min(input.find('\n', start), input.size());
        texts.push_back(input.substr(start, line_end - start));
        start = line_end + 1;
    }
    for (const std::string_view name : {"HYPERLINK", "ref", ""}) {
        for (const CollectedField& field : collect_complex_fields(texts, name))
            check(field.begin <= field.end && field.end < texts.size() && field.instruction.size() <= input.size());
    }

    if (const auto drawing = find_drawing_element(input)) {
        check_span(input, drawing->span);
        const auto props = parse_drawing(input);
        check(props && props->is_inline == drawing->is_inline);
        if (props->is_inline) check(props->wrap == TextWrap::InLine && !props->position_h && !props->position_v);
    } else {
        check(!parse_drawing(input));
    }
    parse_drawing_position(input);
    parse_int_or_zero(input);

    if (const auto prefixes = main_prefixes(input, "settings")) {
        const std::string from = fragment_from(*prefixes, input);
        if (const auto in = fragment_in(*prefixes, input)) check(!in->empty() || input.empty());
        check(!from.empty() || input.empty());
    }
    // These pairs are tried on every input, whether or not its own prefixes were found.
    for (const MainPrefixes& prefixes :
         {MainPrefixes{"ns0", "ns0"}, MainPrefixes{"", "q"}, MainPrefixes{"", std::nullopt}}) {
        fragment_from(prefixes, input);
        fragment_in(prefixes, input);
    }
}

}  // namespace docx::fuzz
