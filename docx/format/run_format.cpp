/*
 * Applies, tests and clears character formatting over a range of one paragraph. A change is
 * validated first; then the runs are split at the edges of the range, the w:rPr text of the text
 * runs inside is rewritten, and runs that became alike are joined. Toggles and removals look at
 * the effective formatting resolved through the styles, so that an explicit neutral value is
 * written where a style would still show through. Errors come from validation alone: a block that
 * is no paragraph is passed over quietly.
 */
#include "docx/format/run_format.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/styles/run_toggle.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/styles/styles.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/schema_order.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <expat.h>
#include <memory>

namespace docx {

namespace {

// The values w:highlight may hold.
constexpr std::array<std::string_view, 17> kHighlightNames = {
    "black",    "blue",      "cyan",        "green",   "magenta",    "red",      "yellow",    "white", "darkBlue",
    "darkCyan", "darkGreen", "darkMagenta", "darkRed", "darkYellow", "darkGray", "lightGray", "none",
};

// No element means removal; otherwise the child is replaced or inserted at its place in
// RPR_CHILD_ORDER.
std::string set_rpr_child(std::string_view rpr, std::string_view name, std::optional<std::string_view> element) {
    return set_property_child(rpr, "w:rPr", name, element, RPR_CHILD_ORDER);
}

// The element a toggle lives in and the forms written to switch it on, and off over
// formatting that a style supplies.
struct ToggleForms {
    // Two toggles can share an element: both underlines live in w:u, and superscript and subscript
    // in w:vertAlign. Switching one on therefore replaces the other.
    std::string_view name;
    std::string_view on;
    // An explicit value rather than an absence, because an absent element lets the style decide.
    std::string_view off;
};

ToggleForms toggle_forms(RunToggle toggle) {
    switch (toggle) {
        case RunToggle::Italic:
            return {"w:i", "<w:i/>", R"(<w:i w:val="0"/>)"};
        case RunToggle::Underline:
            return {"w:u", R"(<w:u w:val="single"/>)", R"(<w:u w:val="none"/>)"};
        case RunToggle::DoubleUnderline:
            return {"w:u", R"(<w:u w:val="double"/>)", R"(<w:u w:val="none"/>)"};
        case RunToggle::Strike:
            return {"w:strike", "<w:strike/>", R"(<w:strike w:val="0"/>)"};
        case RunToggle::Superscript:
            return {"w:vertAlign", R"(<w:vertAlign w:val="superscript"/>)", R"(<w:vertAlign w:val="baseline"/>)"};
        case RunToggle::Subscript:
            return {"w:vertAlign", R"(<w:vertAlign w:val="subscript"/>)", R"(<w:vertAlign w:val="baseline"/>)"};
        case RunToggle::Bold:
            break;
    }
    // Like rpr_has_format, a code outside the enumeration acts as bold.
    return {"w:b", "<w:b/>", R"(<w:b w:val="0"/>)"};
}

// Has to cover the same toggles as toggle_forms, with the same fallback to bold, or changed_rpr
// would test one property and write another.
bool toggle_state(const RunProps& props, RunToggle toggle) {
    switch (toggle) {
        case RunToggle::Italic:
            return props.italic;
        case RunToggle::Underline:
            return props.underline;
        case RunToggle::DoubleUnderline:
            return props.double_underline;
        case RunToggle::Strike:
            return props.strike;
        case RunToggle::Superscript:
            return props.superscript;
        case RunToggle::Subscript:
            return props.subscript;
        case RunToggle::Bold:
            break;
    }
    return props.bold;
}

// The state that the expat callbacks share through the user data pointer. The parser's byte
// offsets index into `text`, so it must be the very text being parsed.
struct ElementCheck {
    XML_Parser parser = nullptr;
    std::string_view text;
    std::string_view name;
    bool ok = true;
};

void refuse(void* data) {
    auto& check = *static_cast<ElementCheck*>(data);
    // The flag records the refusal by itself, so the result does not rest on the parser's status
    // alone. XML_FALSE makes the stop final rather than a pause.
    check.ok = false;
    XML_StopParser(check.parser, XML_FALSE);
}

// Whether `element` is exactly one well-formed element named `name` that the text
// helpers read as such: no ">" inside a start tag (they end a start tag at its first
// ">"), and nothing but elements, attributes and text.
bool is_single_element(std::string_view element, std::string_view name) {
    // The length is later passed to expat as an int, so a longer text is refused before the cast.
    // The first character must open the tag, so leading spaces are refused too.
    if (element.empty() || element.size() > INT_MAX || element[0] != '<') return false;
    // The element has to reach the last byte. Two siblings of 6 bytes each end the first at 6 and
    // not at 12, so they are refused.
    if (element_end(element, 0, name) != element.size()) return false;

    // This parser does no namespace processing, so the undeclared w prefix is no error and tag
    // names arrive as written. The unique_ptr frees the parser on every return path.
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                              &XML_ParserFree);
    if (!parser) return false;
    // Lives on the stack beside the parser, which is enough because parsing finishes before the
    // function returns.
    ElementCheck check{parser.get(), element, name};
    XML_SetUserData(parser.get(), &check);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    // The lambdas capture nothing, as expat takes plain function pointers; what they need comes
    // through the user data.
    XML_SetStartElementHandler(parser.get(), [](void* data, const XML_Char* tag, const XML_Char**) {
        const auto& c = *static_cast<ElementCheck*>(data);
        const auto at = static_cast<std::size_t>(XML_GetCurrentByteIndex(c.parser));
        const auto count = static_cast<std::size_t>(XML_GetCurrentByteCount(c.parser));
        // Byte 0 is the outermost element, whose name must match. The first ">" must also be the
        // tag's last byte: a self-closing w:b of 18 bytes with the w:val "a>b" has it at index 13,
        // which gives 14 instead of 18, and is refused.
        if ((at == 0 && c.name != tag) || c.text.substr(at, count).find('>') + 1 != count) refuse(data);
    });
    XML_SetStartDoctypeDeclHandler(
        parser.get(), [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) { refuse(data); });
    XML_SetCommentHandler(parser.get(), [](void* data, const XML_Char*) { refuse(data); });
    XML_SetProcessingInstructionHandler(parser.get(),
                                        [](void* data, const XML_Char*, const XML_Char*) { refuse(data); });
    XML_SetStartCdataSectionHandler(parser.get(), [](void* data) { refuse(data); });
    // XML_TRUE marks this as the whole input, so an element left open is reported as an error.
    const bool parsed =
        XML_Parse(parser.get(), element.data(), static_cast<int>(element.size()), XML_TRUE) == XML_STATUS_OK;
    return parsed && check.ok;
}

// The formatting runs of one paragraph show, for comparing with what a command wants.
struct Effective {
    // Held by reference, so this object must not outlive the styles; the paragraph's style id is a
    // copy.
    const Styles& styles;
    std::optional<std::string> paragraph_style;

    RunProps of(std::string_view rpr) const { return resolve_run_props(styles, paragraph_style, rpr); }
};

// Removes child `name`; when the run would still show what the child switched off
// (its style supplies it), writes `neutral` instead.
template <typename StillShows>
std::string remove_child(std::string_view rpr, std::string_view name, std::string_view neutral,
                         const Effective& effective, StillShows still_shows) {
    // The child is removed before looking, since it may itself be what shows the format. With a
    // bold style, a run without its own w:b is still bold and gets an explicit off; with no such
    // style, plain removal is enough and no needless element stays behind.
    std::string without = set_rpr_child(rpr, name, std::nullopt);
    if (!still_shows(effective.of(without))) return without;
    return set_rpr_child(rpr, name, neutral);
}

// A checked change applied to one run's w:rPr.
std::string changed_rpr(const std::string& rpr, const RunFormatChange& change, const Effective& effective) {
    // Picks the branch by the kind of change. The values are taken to have passed
    // checked_run_format_change, which is why some are written below without escaping.
    if (const auto* toggle = std::get_if<RunFormatChange::Toggle>(&change.change)) {
        const RunToggle t = toggle->toggle;
        // A run that already shows the wanted state keeps its text, so switching bold on under a
        // bold style adds nothing.
        if (toggle_state(effective.of(rpr), t) == toggle->on) return rpr;
        const ToggleForms forms = toggle_forms(t);
        if (toggle->on) return set_rpr_child(rpr, forms.name, forms.on);
        return remove_child(rpr, forms.name, forms.off, effective,
                            [t](const RunProps& props) { return toggle_state(props, t); });
    }
    if (const auto* size = std::get_if<RunFormatChange::Size>(&change.change)) {
        // Limited to 1 to 1638 points and written in half-points: 12.5 becomes 25, and 2000 is cut
        // to 1638 and becomes 3276.
        const double points = std::clamp(static_cast<double>(size->points), 1.0, 1638.0);
        const std::string half_points = std::to_string(round_to_int32(points * 2.0));
        std::string sz = R"(<w:sz w:val=")";
        sz.append(half_points).append(R"("/>)");
        std::string sz_cs = R"(<w:szCs w:val=")";
        sz_cs.append(half_points).append(R"("/>)");
        // w:szCs is the size for complex scripts such as Arabic; setting both keeps mixed text at
        // one size.
        return set_rpr_child(set_rpr_child(rpr, "w:sz", sz), "w:szCs", sz_cs);
    }
    if (const auto* colour = std::get_if<RunFormatChange::Colour>(&change.change)) {
        // No value asks for the run's own colour to go. "auto" is written when a style would then
        // supply one.
        if (!colour->value)
            return remove_child(rpr, "w:color", R"(<w:color w:val="auto"/>)", effective,
                                [](const RunProps& props) { return props.colour.has_value(); });
        std::string element = R"(<w:color w:val=")";
        // Needs no escaping: after the check it is a normalised hex colour or "auto".
        element.append(*colour->value).append(R"("/>)");
        return set_rpr_child(rpr, "w:color", element);
    }
    if (const auto* highlight = std::get_if<RunFormatChange::Highlight>(&change.change)) {
        if (!highlight->name)
            return remove_child(rpr, "w:highlight", R"(<w:highlight w:val="none"/>)", effective,
                                [](const RunProps& props) { return props.highlight.has_value(); });
        std::string element = R"(<w:highlight w:val=")";
        element.append(*highlight->name).append(R"("/>)");
        return set_rpr_child(rpr, "w:highlight", element);
    }
    if (const auto* font = std::get_if<RunFormatChange::Font>(&change.change)) {
        // The check puts no limits on a font name, so characters such as "&" are escaped here.
        const std::string name = escape_xml_attribute(font->name);
        // A theme font takes precedence over a named one, so the theme attributes have to go for
        // the new name to show. The East Asian font is not in the list and stays as it was.
        const std::array<AttributeChange, 6> changes = {{
            {"w:ascii", name},
            {"w:hAnsi", name},
            {"w:cs", name},
            {"w:asciiTheme", std::nullopt},
            {"w:hAnsiTheme", std::nullopt},
            {"w:cstheme", std::nullopt},
        }};
        return set_property_child_attributes(rpr, "w:rPr", "w:rFonts", changes, RPR_CHILD_ORDER);
    }
    // The remaining kind. Removing such a property writes no neutral value, so a style's
    // formatting may show again.
    const auto& property = std::get<RunFormatChange::Property>(change.change);
    return set_rpr_child(rpr, property.name, property.element);
}

// Splits the runs at both edges of a range (an edge inside a raw run moves past it),
// hands every text run inside to `edit`, then joins runs that became alike.
template <typename Edit>
void edit_text_runs(std::vector<Run>& runs, std::size_t start, std::size_t end, Edit edit) {
    // The start is split first, so its index still holds after the later split at the end. For a
    // run "abcdef" and the range 2 to 4, the splits give "ab", "cd" and "ef" with first = 1 and
    // last = 2, and "cd" alone is edited.
    const std::size_t first = Paragraph::split_run_at(runs, start, false);
    const std::size_t last = Paragraph::split_run_at(runs, end, false);
    for (std::size_t i = first; i < last; ++i) {
        if (!runs[i].raw) edit(runs[i]);
    }
    // Joining waits until the loop is over because it changes the run indexes.
    Paragraph::normalize_runs(runs);
}

// These children are not direct formatting: they hold the paragraph's style, its list membership,
// a section break and the record of a tracked change.
bool keeps_on_clearing(std::string_view name) {
    return name == "w:pStyle" || name == "w:numPr" || name == "w:sectPr" || name == "w:pPrChange";
}

}  // namespace

std::expected<RunFormatChange, std::string> checked_run_format_change(const RunFormatChange& change) {
    // The caller gets a copy in which a colour may be normalised; other changes come back as
    // given. Toggles and fonts have nothing to check.
    RunFormatChange result = change;
    if (const auto* size = std::get_if<RunFormatChange::Size>(&change.change)) {
        // The clamp in changed_rpr would let NaN through to the rounding, while an infinite size
        // is simply cut to the nearest limit.
        if (std::isnan(size->points)) return std::unexpected("The font size is not a number.");
    } else if (auto* colour = std::get_if<RunFormatChange::Colour>(&result.change)) {
        // An empty value means removal and "auto" is already in its final form, so neither goes
        // through the hex check.
        if (colour->value && *colour->value != "auto") {
            auto hex = normalize_hex_colour(*colour->value);
            if (!hex) return std::unexpected("The colour must be six hexadecimal digits or \"auto\".");
            colour->value = std::move(*hex);
        }
    } else if (const auto* highlight = std::get_if<RunFormatChange::Highlight>(&change.change)) {
        if (highlight->name && std::ranges::find(kHighlightNames, *highlight->name) == kHighlightNames.end())
            return std::unexpected("That is not one of the highlight colours.");
    } else if (const auto* property = std::get_if<RunFormatChange::Property>(&change.change)) {
        if (std::ranges::find(RPR_CHILD_ORDER, property->name) == RPR_CHILD_ORDER.end())
            return std::unexpected("That is not a character formatting property.");
        // Without an element the property is to be removed, and a known name is then all that is
        // needed.
        if (property->element && !is_single_element(*property->element, property->name))
            return std::unexpected("The character formatting property is not one well-formed element of its name.");
    }
    return result;
}

std::expected<void, std::string> apply_run_format(std::vector<BlockPtr>& blocks, std::size_t block, std::size_t start,
                                                  std::size_t end, const RunFormatChange& change,
                                                  const Styles& styles) {
    // Runs before anything is touched, so a refused change leaves the document as it was, and a
    // bad value is reported even when the range is empty.
    auto checked = checked_run_format_change(change);
    if (!checked) return std::unexpected(std::move(checked.error()));
    // Nothing to format counts as success. This also ensures start < end, which the splitting
    // relies on.
    if (!paragraph_at(blocks, block) || start >= end) return {};
    Paragraph& paragraph = mutable_paragraph(blocks[block]);
    // Built once, since the runs of a paragraph share its style.
    const Effective effective{styles, paragraph.style};
    edit_text_runs(paragraph.runs, start, end,
                   [&](Run& run) { run.rpr = changed_rpr(run.rpr.str(), *checked, effective); });
    return {};
}

bool range_has_run_format(const std::vector<BlockPtr>& blocks, std::size_t block, std::size_t start, std::size_t end,
                          RunToggle toggle, const Styles& styles) {
    const Paragraph* paragraph = paragraph_at(blocks, block);
    if (!paragraph) return false;
    const Effective effective{styles, paragraph->style};
    // An empty range is a caret, so the answer comes from the run at that offset.
    if (start >= end) return toggle_state(effective.of(Paragraph::run_at_offset(paragraph->runs, start).rpr), toggle);
    bool any = false;
    std::size_t run_begin = 0;
    for (const Run& run : paragraph->runs) {
        const std::size_t run_end = run_begin + run_char_len(run);
        // The ranges are half-open, so a run that merely touches an edge does not count: for the
        // range 3 to 5, a run covering 0 to 3 is passed over and one covering 3 to 6 is tested.
        if (run_begin < end && run_end > start) {
            // One run without the format settles the answer, as the whole range has to show it.
            if (!toggle_state(effective.of(run.rpr), toggle)) return false;
            any = true;
        }
        run_begin = run_end;
    }
    // Still false when no run overlapped, as for a range beyond the end of the text.
    return any;
}

void set_run_properties(std::vector<BlockPtr>& blocks, std::size_t block, std::size_t start, std::size_t end,
                        std::string_view rpr) {
    if (!paragraph_at(blocks, block) || start >= end) return;
    // The given text replaces each run's w:rPr as a whole, so properties it leaves out are dropped
    // and the style decides them again.
    edit_text_runs(mutable_paragraph(blocks[block]).runs, start, end, [&](Run& run) { run.rpr = rpr; });
}

void clear_direct_formatting(std::vector<BlockPtr>& blocks, std::size_t block, std::size_t start, std::size_t end) {
    if (!paragraph_at(blocks, block)) return;
    Paragraph& paragraph = mutable_paragraph(blocks[block]);
    // An empty range leaves the runs alone, but the paragraph's own properties are still cleared
    // below.
    if (start < end) {
        edit_text_runs(paragraph.runs, start, end, [](Run& run) {
            run.rpr.clear();
            // A plain tag also drops the attributes that the run's start tag carried.
            run.start_tag = "<w:r>";
        });
    }
    for (const ChildElement& child : child_elements(paragraph.ppr)) {
        // A child whose name is not in the schema list stays, just like the kept ones.
        if (keeps_on_clearing(child.name) || std::ranges::find(PPR_CHILD_ORDER, child.name) == PPR_CHILD_ORDER.end())
            continue;
        paragraph.ppr = set_property_child(paragraph.ppr, "w:pPr", child.name, std::nullopt, PPR_CHILD_ORDER);
    }
}

}  // namespace docx
