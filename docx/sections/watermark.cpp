/*
 * Writes, finds and removes text watermarks by editing header parts as XML text. A block leads to
 * its section, the section to the ids of the headers that apply to it, and an id through the main
 * part's relationships to the part's text. Setting first cuts the old watermark runs out and then
 * inserts a new one, so repeating it replaces instead of adding; reading goes by the same shape id
 * marker. No state is kept between calls: it all lives in the document's body and package.
 */
#include "docx/sections/watermark.hpp"

#include "docx/document/document.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/package/relationships.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/sections/sections.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/root_namespaces.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <map>
#include <utility>

namespace docx {

namespace {

// Stops before the number so that any number matches. watermark_run spells the same prefix out,
// and the two have to agree, or written shapes could be neither replaced nor read.
constexpr std::string_view shape_id_marker = "id=\"PowerPlusWaterMarkObject";
constexpr std::string_view default_colour = "C0C0C0";

// The type attribute of the shape in watermark_run refers to this element's id, so the two must
// change together.
constexpr std::string_view shape_type =
    R"(<v:shapetype id="_x0000_t136" coordsize="21600,21600" o:spt="136" adj="10800" )"
    R"(path="m@7,l@8,m@5,21600l@6,21600e"><v:formulas><v:f eqn="sum #0 0 10800"/><v:f eqn="prod #0 2 1"/>)"
    R"(<v:f eqn="sum 21600 0 @1"/><v:f eqn="sum 0 0 @2"/><v:f eqn="sum 21600 0 @3"/><v:f eqn="if @0 @3 0"/>)"
    R"(<v:f eqn="if @0 21600 @1"/><v:f eqn="if @0 0 @2"/><v:f eqn="if @0 @4 21600"/><v:f eqn="mid @5 @6"/>)"
    R"(<v:f eqn="mid @8 @5"/><v:f eqn="mid @7 @8"/><v:f eqn="mid @6 @7"/><v:f eqn="sum @6 0 @5"/></v:formulas>)"
    R"(<v:path textpathok="t" o:connecttype="custom" o:connectlocs="@9,0;@10,10800;@11,21600;@12,10800" )"
    R"(o:connectangles="270,180,90,0"/><v:textpath on="t" fitshape="t"/><v:handles>)"
    R"(<v:h position="#0,bottomRight" xrange="6629,14971"/></v:handles><o:lock v:ext="edit" text="t" )"
    R"(shapetype="t"/></v:shapetype>)";

// The next watermark shape id at or after `from` that stands inside a v:shape start
// tag; the same text in a run's text or another element is not a watermark.
std::size_t find_shape_marker(std::string_view text, std::size_t from) {
    for (std::size_t hit = text.find(shape_id_marker, from); hit != npos; hit = text.find(shape_id_marker, hit + 1)) {
        const std::size_t lt = text.rfind('<', hit);
        // A ">" between the last "<" and the hit means that tag is already closed and the marker
        // is plain text.
        if (lt == npos || text.find('>', lt) < hit) continue;
        // The character after "<v:shape" has to be white space, which keeps out "<v:shapetype";
        // the size test guards the read of tag[8].
        const std::string_view tag = text.substr(lt, hit - lt);
        if (tag.size() > 8 && tag.starts_with("<v:shape") && is_xml_space(tag[8])) return hit;
    }
    return npos;
}

// The text without every run that holds a watermark shape. A marker that no run
// encloses is stepped over, so no other run is ever taken out.
std::string without_watermark_runs(std::string text) {
    std::size_t from = 0;
    while (true) {
        const std::size_t hit = find_shape_marker(text, from);
        if (hit == npos) return text;
        // Two searches, because a run's start tag either closes at once or goes on with
        // attributes; a search for "<w:r" would also stop at "<w:rPr>". The later of the two hits
        // is the nearest run start.
        const std::size_t plain = text.rfind("<w:r>", hit);
        const std::size_t spaced = text.rfind("<w:r ", hit);
        std::size_t start = npos;
        if (plain != npos && spaced != npos) {
            start = std::max(plain, spaced);
        } else {
            start = plain != npos ? plain : spaced;
        }
        const std::size_t end = start == npos ? 0 : element_end(text, start, "w:r");
        // A run that ends before the marker does not hold it. Without the step past the marker the
        // next search would find the same one again and the loop would not end.
        if (start == npos || end <= hit) {
            from = hit + shape_id_marker.size();
            continue;
        }
        text.erase(start, end - start);
        // The text behind the cut has moved up to this position, so the search goes on here.
        from = start;
    }
}

std::string one_decimal(float value) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.1f", static_cast<double>(value));
    return buffer.data();
}

// A font name as it goes into the shape's style declaration: ";" and double quotes
// would end the declaration or the quoted name and add declarations of their own.
std::string style_safe_font(std::string_view font) {
    std::string out;
    for (const char c : font)
        if (c != ';' && c != '"') out.push_back(c);
    return out;
}

std::string watermark_run(const WatermarkSpec& spec, std::size_t number) {
    const float width = spec.horizontal ? 468.0F : 412.4F;
    // Counts an empty text as one character, which keeps zero out of the division below.
    const std::size_t chars = std::max<std::size_t>(char_count(spec.text), 1);
    // Takes a character to be 0.6 of the height wide: 12 characters over 412.4 points give 57.3.
    // Short texts stop at 260 and long ones at 40.
    const float height = std::clamp(width / (0.6F * static_cast<float>(chars)), 40.0F, 260.0F);
    const std::string colour = normalize_hex_colour(spec.colour).value_or(std::string(default_colour));

    std::string run = "<w:r><w:rPr><w:noProof/></w:rPr><w:pict>";
    run.append(shape_type);
    run.append("<v:shape id=\"PowerPlusWaterMarkObject").append(std::to_string(number));
    run.append("\" o:spid=\"_x0000_s").append(std::to_string(number + 2049));
    run.append("\" type=\"#_x0000_t136\" style=\"position:absolute;margin-left:0;margin-top:0;width:");
    run.append(one_decimal(width)).append("pt;height:").append(one_decimal(height)).append("pt;");
    if (!spec.horizontal) run.append("rotation:315;");
    run.append(
        "z-index:-251657216;mso-position-horizontal:center;mso-position-horizontal-relative:margin;"
        "mso-position-vertical:center;mso-position-vertical-relative:margin\" o:allowincell=\"f\" fillcolor=\"#");
    run.append(colour).append("\" stroked=\"f\">");
    if (spec.semi_transparent) run.append("<v:fill opacity=\".5\"/>");
    // The name sits in quotes inside an attribute that is itself quoted, so those quotes are
    // written as entities. Escaping the name would not be enough, because entities are decoded
    // before the style is split; hence style_safe_font.
    run.append("<v:textpath style=\"font-family:&quot;").append(escape_xml_attribute(style_safe_font(spec.font)));
    run.append("&quot;;font-size:1pt\" string=\"").append(escape_xml_attribute(spec.text));
    run.append("\"/><w10:wrap anchorx=\"margin\" anchory=\"margin\"/></v:shape></w:pict></w:r>");
    return run;
}

// The header text with the run as the first run of its first paragraph, or in a new
// Header paragraph when it has none.
std::string with_watermark_run(std::string_view text, std::string_view run) {
    const std::array<NamespaceBinding, 3> bindings{
        {{"v", vml_namespace}, {"o", office_namespace}, {"w10", word_vml_namespace}}};
    // The run uses the prefixes v, o and w10, which would be unbound in a header that does not
    // declare them. The offsets below refer to this new string, not to the text passed in.
    const std::string declared = ensure_namespaces(text, "w:hdr", bindings, {});
    const auto header = find_element_span(declared, "w:hdr");
    if (!header) return declared;
    const std::string_view header_xml = std::string_view(declared).substr(header->start, header->end - header->start);
    for (const ChildElement& child : child_elements(header_xml)) {
        if (child.name != "w:p") continue;
        const std::size_t p_start = header->start + child.start;
        // An empty paragraph written as a single tag has no inside to insert into, so it is opened
        // first. Child offsets count from the start of w:hdr, hence the added header->start.
        std::string paragraph =
            expand_empty_element(std::string_view(declared).substr(p_start, child.end - child.start), "w:p");
        std::size_t at = 0;
        // w:pPr has to remain the paragraph's first child, so the run goes behind it, or else
        // directly behind the start tag.
        if (const auto ppr = find_child_element(paragraph, "w:pPr")) {
            at = ppr->end;
        } else {
            at = start_tag_of(paragraph).size();
        }
        paragraph.insert(at, run);
        std::string out = declared.substr(0, p_start);
        out.append(paragraph).append(std::string_view(declared).substr(p_start + child.end - child.start));
        return out;
    }
    // Reached when w:hdr has no direct w:p child, for example when its paragraphs sit inside a
    // table.
    std::string paragraph = "<w:p><w:pPr><w:pStyle w:val=\"Header\"/></w:pPr>";
    paragraph.append(run).append("</w:p>");
    return append_child_xml(declared, "w:hdr", paragraph);
}

// Gives nothing both for an id without a target and for a part that cannot be read; name_out is
// set on success alone.
std::optional<std::string> header_text(const Package& package, std::string_view id, std::string* name_out = nullptr) {
    const auto name = relationship_target(package, package.main_part(), id);
    if (!name) return std::nullopt;
    auto text = package.read_part_text(*name);
    if (!text) return std::nullopt;
    if (name_out) *name_out = *name;
    return std::move(*text);
}

std::optional<WatermarkSpec> read_watermark(std::string_view text) {
    const std::size_t hit = find_shape_marker(text, 0);
    if (hit == npos) return std::nullopt;
    const std::size_t start = text.rfind("<v:shape ", hit);
    if (start == npos) return std::nullopt;
    const std::string_view shape = text.substr(start, element_end(text, start, "v:shape") - start);
    const std::string_view shape_tag = start_tag_of(shape);
    const std::size_t path_at = shape.find("<v:textpath");
    if (path_at == npos) return std::nullopt;
    const std::size_t path_end = shape.find('>', path_at);
    if (path_end == npos) return std::nullopt;
    const std::string_view path_tag = shape.substr(path_at, path_end + 1 - path_at);

    WatermarkSpec spec;
    spec.text = unescape_xml(attribute_value(path_tag, "string").value_or(""));
    spec.font = "Calibri";
    if (const auto style = attribute_value(path_tag, "style")) {
        // Decoding must come before the split at ";", because the written style holds entities for
        // the quotes around the font, and their semicolons do not end a declaration.
        const std::string decoded = unescape_xml(*style);
        std::string_view rest = decoded;
        while (true) {
            const std::size_t semicolon = rest.find(';');
            const std::string_view piece = trim_white_space(rest.substr(0, semicolon));
            if (piece.size() >= 12 && piece.starts_with("font-family:")) {
                spec.font = unquoted_font_name(piece.substr(12));
                break;
            }
            if (semicolon == npos) break;
            rest.remove_prefix(semicolon + 1);
        }
    }
    spec.colour = default_colour;
    // The name silver is the default grey already set. From "#ff0000 [3204]" the first word gives
    // FF0000; a value that yields no colour keeps the default.
    if (const auto fill = attribute_value(shape_tag, "fillcolor"); fill && *fill != "silver") {
        const std::vector<std::string_view> words = split_at_white_space(*fill);
        const std::string_view first = words.empty() ? *fill : words.front();
        spec.colour = normalize_hex_colour(first).value_or(std::string(default_colour));
    }
    spec.semi_transparent = shape.find("<v:fill") != npos && shape.find("opacity=") != npos;
    const auto style = attribute_value(shape_tag, "style");
    // Any rotation counts as diagonal, and a shape without a style as horizontal.
    spec.horizontal = !style || style->find("rotation:") == npos;
    return spec;
}

}  // namespace

WatermarkSpec WatermarkSpec::for_text(std::string text) {
    return {
        .text = std::move(text), .font = "Calibri", .colour = "C0C0C0", .semi_transparent = true, .horizontal = false};
}

std::pair<std::size_t, std::vector<std::string>> section_header_ids(const Body& body, std::size_t block) {
    const std::vector<SectionEntry> sections = section_entries(body);
    std::pair<std::size_t, std::vector<std::string>> result{0, {}};
    if (sections.empty()) return result;
    // An entry's block is the last one of its section, so the first entry at or after the block
    // holds it. With sections ending at 1 and 2, block 2 gives index 1; a block past the end falls
    // to the last section.
    const auto holding =
        std::ranges::find_if(sections, [&](const SectionEntry& entry) { return entry.block >= block; });
    const std::size_t s = holding == sections.end() ? sections.size() - 1 : holding - sections.begin();
    result.first = s;
    for (const HeaderFooterKind kind : {HeaderFooterKind::Default, HeaderFooterKind::First, HeaderFooterKind::Even}) {
        // Counts down from s to 0 without the unsigned index wrapping inside the loop. The first
        // reference met wins, so the search ends even when its id is already in the list.
        for (std::size_t i = s + 1; i-- > 0;) {
            const auto id = section_header_ref(sections[i].sect_pr, false, kind);
            if (!id) continue;
            if (std::ranges::find(result.second, *id) == result.second.end()) result.second.push_back(*id);
            break;
        }
    }
    return result;
}

bool set_section_watermark(Document& document, std::size_t block, const std::optional<WatermarkSpec>& spec) {
    auto [section, ids] = section_header_ids(document.body, block);
    if (ids.empty()) {
        if (!spec) return true;
        const auto sect_pr = section_at_block(document.body, block);
        if (!sect_pr) return false;
        auto id = add_header_footer_part(document.package, false);
        if (!id) return false;
        // The part is made before its reference, because the reference needs the new id; the
        // section text then goes back under the index section_at_block returned.
        const std::string changed = set_header_footer_ref(sect_pr->second, false, HeaderFooterKind::Default, *id);
        if (!set_section_props(document.body, sect_pr->first, changed)) return false;
        section = sect_pr->first;
        ids = {std::move(*id)};
    }
    bool all_done = true;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        std::string name;
        const auto text = header_text(document.package, ids[k], &name);
        // A header that fails is reported through the result, and the rest are still handled.
        if (!text || !find_element_span(*text, "w:hdr")) {
            all_done = false;
            continue;
        }
        std::string changed = without_watermark_runs(*text);
        // Leaves ten numbers per section: the first header of section 1 gets 1010. Three header
        // kinds give k at most 2, so sections do not run into each other.
        if (spec) changed = with_watermark_run(changed, watermark_run(*spec, 1000 + 10 * section + k));
        // Skips the check and the write when the text came out the same, as on removing from a
        // header without a watermark.
        if (changed == *text) continue;
        if (!check_related_part_target(document.package, name, "hdr")) {
            all_done = false;
            continue;
        }
        document.package.set_part_text(name, changed);
    }
    return all_done;
}

bool remove_watermark(Document& document) {
    bool all_done = true;
    // The call stands before "&& all_done", so an earlier failure does not keep later sections
    // from being handled. A header shared by several sections is met again, by then with nothing
    // left to remove.
    for (const SectionEntry& entry : section_entries(document.body))
        all_done = set_section_watermark(document, entry.block, std::nullopt) && all_done;
    return all_done;
}

namespace {

// The watermark of the first of the header parts `ids` that holds a readable one.
std::optional<WatermarkSpec> first_watermark(const Document& document, const std::vector<std::string>& ids) {
    // A missing or unreadable part is passed over, so a later header can still supply the
    // watermark.
    for (const std::string& id : ids) {
        const auto text = header_text(document.package, id);
        if (!text) continue;
        if (auto spec = read_watermark(*text)) return spec;
    }
    return std::nullopt;
}

}  // namespace

std::optional<WatermarkSpec> section_watermark(const Document& document, std::size_t block) {
    return first_watermark(document, section_header_ids(document.body, block).second);
}

std::vector<std::optional<WatermarkSpec>> section_watermarks(const Document& document) {
    // Same order as in section_header_ids: the first readable watermark wins, so another order
    // could give a different answer from section_watermark.
    constexpr HeaderFooterKind kKinds[] = {HeaderFooterKind::Default, HeaderFooterKind::First, HeaderFooterKind::Even};
    std::optional<std::string> inherited[std::size(kKinds)];  // the nearest header of each kind so far
    std::map<std::vector<std::string>, std::optional<WatermarkSpec>> by_ids;
    std::vector<std::optional<WatermarkSpec>> out;
    for (const SectionEntry& section : section_entries(document.body)) {
        std::vector<std::string> ids;
        for (std::size_t k = 0; k < std::size(kKinds); ++k) {
            // The sections come in document order, so a reference replaces the inherited one from
            // here on; this matches the backward search in section_header_ids.
            if (auto id = section_header_ref(section.sect_pr, false, kKinds[k])) inherited[k] = std::move(id);
            if (inherited[k] && std::ranges::find(ids, *inherited[k]) == ids.end()) ids.push_back(*inherited[k]);
        }
        // The key is the whole list of ids, so sections with the same headers share one lookup,
        // and a list without a watermark is remembered too.
        auto [found, made] = by_ids.try_emplace(ids);
        if (made) found->second = first_watermark(document, ids);
        out.push_back(found->second);
    }
    return out;
}

// A text made of quotes alone becomes empty. The result is a view into the argument's characters
// and must not outlive them.
std::string_view trim_quotes(std::string_view text) {
    while (text.starts_with('"')) text.remove_prefix(1);
    while (text.ends_with('"')) text.remove_suffix(1);
    return text;
}

// White space goes first because quotes are recognised at the very ends; spaces inside the quotes
// are kept.
std::string_view unquoted_font_name(std::string_view text) { return trim_quotes(trim_white_space(text)); }

}  // namespace docx
