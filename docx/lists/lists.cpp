/*
 * Reads and edits the numbering part as text and writes the list markup of paragraphs. A
 * LevelSpec, from a template or from a parsed level, becomes w:lvl markup in level_spec_xml;
 * add_list_definition wraps such levels in a new definition with a w:num, while add_list_instance
 * adds a w:num for an existing one. Both choose a free id and leave the placing to
 * insert_list_definition. The paragraph functions then set or shift the w:numPr that refers to
 * that id. No state is shared: each edit returns new text, which the caller must pass on to the
 * next call so that ids stay unique.
 */
#include "docx/lists/lists.hpp"

#include "docx/lists/numbering_part.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace docx {

namespace {

constexpr std::string_view numbering_close = "</w:numbering>";
// Levels count from 0, so this is the cap for a w:ilvl that gets written.
constexpr std::uint8_t last_level = num_level_count - 1;

// The values the file format defines. Only these are written, so that no caller can
// put markup into the numbering part through them.
constexpr std::array<std::string_view, 63> number_formats{"decimal",
                                                          "upperRoman",
                                                          "lowerRoman",
                                                          "upperLetter",
                                                          "lowerLetter",
                                                          "ordinal",
                                                          "cardinalText",
                                                          "ordinalText",
                                                          "hex",
                                                          "chicago",
                                                          "ideographDigital",
                                                          "japaneseCounting",
                                                          "aiueo",
                                                          "iroha",
                                                          "decimalFullWidth",
                                                          "decimalHalfWidth",
                                                          "japaneseLegal",
                                                          "japaneseDigitalTenThousand",
                                                          "decimalEnclosedCircle",
                                                          "decimalFullWidth2",
                                                          "aiueoFullWidth",
                                                          "irohaFullWidth",
                                                          "decimalZero",
                                                          "bullet",
                                                          "ganada",
                                                          "chosung",
                                                          "decimalEnclosedFullstop",
                                                          "decimalEnclosedParen",
                                                          "decimalEnclosedCircleChinese",
                                                          "ideographEnclosedCircle",
                                                          "ideographTraditional",
                                                          "ideographZodiac",
                                                          "ideographZodiacTraditional",
                                                          "taiwaneseCounting",
                                                          "ideographLegalTraditional",
                                                          "taiwaneseCountingThousand",
                                                          "taiwaneseDigital",
                                                          "chineseCounting",
                                                          "chineseLegalSimplified",
                                                          "chineseCountingThousand",
                                                          "koreanDigital",
                                                          "koreanCounting",
                                                          "koreanLegal",
                                                          "koreanDigital2",
                                                          "vietnameseCounting",
                                                          "russianLower",
                                                          "russianUpper",
                                                          "none",
                                                          "numberInDash",
                                                          "hebrew1",
                                                          "hebrew2",
                                                          "arabicAlpha",
                                                          "arabicAbjad",
                                                          "hindiVowels",
                                                          "hindiConsonants",
                                                          "hindiNumbers",
                                                          "hindiCounting",
                                                          "thaiLetters",
                                                          "thaiNumbers",
                                                          "thaiCounting",
                                                          "bahtText",
                                                          "dollarText",
                                                          "custom"};
constexpr std::array<std::string_view, 12> justifications{
    "left",          "center",      "right",      "start",          "end",   "both", "distribute",
    "mediumKashida", "highKashida", "lowKashida", "thaiDistribute", "numTab"};
constexpr std::array<std::string_view, 3> multi_level_types{"singleLevel", "multilevel", "hybridMultilevel"};

bool is_one_of(std::span<const std::string_view> values, std::string_view value) {
    return std::ranges::find(values, value) != values.end();
}

// Gives back `value` only when it is in the list, otherwise `fallback`. The result is a view of
// one of the two arguments, so it lasts no longer than they do.
std::string_view closed_value(std::span<const std::string_view> values, std::string_view value,
                              std::string_view fallback) {
    return is_one_of(values, value) ? value : fallback;
}

// Negative input is written as 0, so -5 gives "0".
template <typename Int>
std::string non_negative(Int value) {
    return std::to_string(std::max<Int>(value, 0));
}

// The value goes in as it stands; free text must go through escape_xml_attribute first.
void append_val_element(std::string& out, std::string_view name, std::string_view escaped_value) {
    out.append("<").append(name).append(" w:val=\"").append(escaped_value).append("\"/>");
}

// The largest id plus one, or `first` when there are none. When the largest id is
// the top of the range, the smallest unused id from `first` on is taken instead.
std::int64_t next_id(std::vector<std::int64_t> ids, std::int64_t first) {
    if (ids.empty()) return first;
    const std::int64_t largest = std::ranges::max(ids);
    // Adding one to the largest possible id would overflow, hence the search for a gap below.
    if (largest < std::numeric_limits<std::int64_t>::max()) return largest + 1;
    std::ranges::sort(ids);
    std::int64_t candidate = first;
    // In sorted order, ids below the candidate are passed over, an equal one moves it up, and the
    // first larger one shows a gap. With `first` 1 and the ids 1, 2, 4 and the maximum, the result
    // is 3. Repeated ids do no harm, as the second copy is already below the candidate.
    for (const std::int64_t id : ids) {
        if (id > candidate) break;
        if (id == candidate) ++candidate;
    }
    return candidate;
}

// The "%1" to "%<count>" references joined by `separator`.
std::string level_references(int count, std::string_view separator) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        if (n > 1) text.append(separator);
        text.append("%").append(std::to_string(n));
    }
    return text;
}

// One row of the "article" template, holding the LevelSpec fields that differ between its levels.
struct ArticleLevel {
    std::string_view lvl_text;
    std::string_view num_fmt;
    std::int32_t left;
    std::int32_t hanging;
    bool is_lgl;
};

// The row number is the level index, and the text of row n refers to its own level as %n+1. The
// second row sets is_lgl so that the upperRoman %1 in "Section %1.%2" is shown as a decimal
// number.
constexpr std::array<ArticleLevel, num_level_count> article_levels{{
    {"Article %1.", "upperRoman", 0, 0, false},
    {"Section %1.%2", "decimalZero", 720, 0, true},
    {"(%3)", "lowerLetter", 1440, 432, false},
    {"(%4)", "lowerRoman", 2160, 432, false},
    {"%5)", "decimal", 2880, 432, false},
    {"%6)", "lowerLetter", 3600, 432, false},
    {"%7)", "lowerRoman", 4320, 432, false},
    {"%8.", "lowerLetter", 5040, 432, false},
    {"%9.", "lowerRoman", 5760, 432, false},
}};

constexpr std::array<std::string_view, 3> cycled_formats{"decimal", "lowerLetter", "lowerRoman"};

// Level n of an outline template: formats cycling through decimal, letter and roman,
// indented a half inch per level.
LevelSpec outline_level(int n, std::string_view after_number) {
    LevelSpec spec;
    spec.num_fmt = cycled_formats[n % 3];
    // For n = 2 and "." this gives "%3.", a reference to the level's own number only.
    spec.lvl_text = std::to_string(n + 1).insert(0, 1, '%').append(after_number);
    spec.left = 720 * (n + 1);
    spec.hanging = 360;
    return spec;
}

// Any name other than the first three falls through to the article table, so list_template_levels
// checks the name before calling this. `n` must be from 0 to 8, as it indexes that table.
LevelSpec template_level(std::string_view name, int n) {
    if (name == "outline") return outline_level(n, ".");
    if (name == "brackets") return outline_level(n, ")");
    LevelSpec spec;
    if (name == "numbered") {
        // The "numbered" template shows the whole path: n = 2 gives "%1.%2.%3." with both indents
        // at 432 + 144 * 2 = 720. Equal left and hanging indents put the number at the margin at
        // every depth, while the text moves right to make room for the longer number. num_fmt
        // keeps the LevelSpec default.
        spec.lvl_text = level_references(n + 1, ".") + ".";
        spec.left = spec.hanging = 432 + 144 * n;
        return spec;
    }
    const ArticleLevel& level = article_levels[static_cast<std::size_t>(n)];
    spec.lvl_text = level.lvl_text;
    spec.num_fmt = level.num_fmt;
    spec.left = level.left;
    spec.hanging = level.hanging;
    spec.is_lgl = level.is_lgl;
    return spec;
}

}  // namespace

// Carries over what a LevelSpec can hold from a level read from a file. Other run formatting is
// not taken along, which is why replace_abstract_levels keeps the original element of an unchanged
// level.
LevelSpec LevelSpec::from_num_level(const NumLevel& level) {
    LevelSpec spec;
    spec.num_fmt = level.num_fmt;
    spec.lvl_text = level.lvl_text;
    spec.lvl_jc = level.lvl_jc;
    // Of the run properties only the w:ascii font is read. It is decoded here because
    // level_spec_xml escapes the name again when writing; without that an ampersand would be
    // escaped twice.
    if (const auto fonts = find_child_start_tag(level.rpr, "w:rFonts")) {
        if (const auto ascii = attribute_value(*fonts, "w:ascii")) spec.font = decode_attribute_value(*ascii);
    }
    spec.p_style = level.p_style;
    spec.tab = level.tab;
    spec.start = level.start;
    spec.left = level.left;
    spec.hanging = level.hanging;
    spec.is_lgl = level.is_lgl;
    spec.suffix = level.suffix;
    return spec;
}

// Writes one w:lvl. The children are appended in the order the schema fixes for w:lvl, from
// w:start to w:rPr, so a new one has to go in at its schema place. Format and justification are
// limited to the known values, free text is escaped and numbers are kept from going below 0. The
// same spec and level give the same bytes, which find_reusable_list depends on when it looks for
// these levels.
std::string level_spec_xml(const LevelSpec& spec, std::uint8_t level) {
    std::string out = "<w:lvl w:ilvl=\"";
    out.append(std::to_string(level)).append("\">");
    append_val_element(out, "w:start", non_negative(spec.start));
    append_val_element(out, "w:numFmt", closed_value(number_formats, spec.num_fmt, "decimal"));
    if (spec.p_style) append_val_element(out, "w:pStyle", escape_xml_attribute(*spec.p_style));
    if (spec.is_lgl) out.append("<w:isLgl/>");
    // A tab is the format's default after the number, so only the other two suffixes are written.
    if (spec.suffix == LevelSuffix::Space) append_val_element(out, "w:suff", "space");
    if (spec.suffix == LevelSuffix::Nothing) append_val_element(out, "w:suff", "nothing");
    append_val_element(out, "w:lvlText", escape_xml_attribute(spec.lvl_text));
    append_val_element(out, "w:lvlJc", closed_value(justifications, spec.lvl_jc, "left"));
    out.append("<w:pPr>");
    // Inside w:pPr the schema wants w:tabs ahead of w:ind.
    if (spec.tab) {
        out.append("<w:tabs><w:tab w:val=\"num\" w:pos=\"").append(non_negative(*spec.tab)).append("\"/></w:tabs>");
    }
    out.append("<w:ind w:left=\"").append(non_negative(spec.left));
    out.append("\" w:hanging=\"").append(non_negative(spec.hanging)).append("\"/></w:pPr>");
    // The font goes on both w:ascii and w:hAnsi, as characters outside the ASCII range take theirs
    // from the latter. Without a font no w:rPr is written.
    if (spec.font) {
        const std::string font = escape_xml_attribute(*spec.font);
        out.append("<w:rPr><w:rFonts w:ascii=\"").append(font).append("\" w:hAnsi=\"").append(font);
        out.append("\" w:hint=\"default\"/></w:rPr>");
    }
    return out.append("</w:lvl>");
}

std::string default_list_levels_xml(bool numbered) {
    // A new numbered list has the levels of the outline template.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> bullets{{
        {"\xEF\x82\xB7", "Symbol"},  // U+F0B7
        {"o", "Courier New"},
        {"\xEF\x82\xA7", "Wingdings"},  // U+F0A7
    }};
    std::string out;
    for (int n = 0; n < static_cast<int>(num_level_count); ++n) {
        LevelSpec spec = outline_level(n, ".");
        if (!numbered) {
            spec.num_fmt = "bullet";
            spec.lvl_text = bullets[n % 3].first;
            spec.font = std::string(bullets[n % 3].second);
        }
        out.append(level_spec_xml(spec, static_cast<std::uint8_t>(n)));
    }
    return out;
}

namespace {

// The numbering root's direct children named `element`, each as its text.
std::vector<std::string_view> root_children(std::string_view numbering, std::string_view element) {
    std::vector<std::string_view> found;
    const auto root = find_numbering_root(numbering);
    if (!root) return found;
    const std::string_view text = numbering.substr(root->start, root->end - root->start);
    for (const ChildElement& child : child_elements(text))
        if (child.name == element) found.push_back(text.substr(child.start, child.end - child.start));
    return found;
}

// The next numId: a numId of 0 means "no list", so it is never below 1.
std::int64_t next_num_id(std::string_view numbering) {
    // The outer max matters when the ids read are all negative: with only -5, next_id gives -4,
    // which is raised to 1. That cannot clash, since no id read is positive then.
    return std::max<std::int64_t>(next_id(numbering_ids(numbering, "w:num", "w:numId"), 1), 1);
}

}  // namespace

// Gives the ids in document order, repeated ones included. A child whose attribute is missing or
// does not read as a number is skipped, so it plays no part in choosing the next id.
std::vector<std::int64_t> numbering_ids(std::string_view numbering, std::string_view element,
                                        std::string_view attribute) {
    std::vector<std::int64_t> ids;
    for (const std::string_view child : root_children(numbering, element)) {
        const auto value = attribute_value(start_tag_of(child), attribute);
        if (const auto id = value ? read_int64(*value) : std::nullopt) ids.push_back(*id);
    }
    return ids;
}

// Adds a w:num that points at an existing definition, so the new list shares its levels but has
// its own id and, with `start`, its own first number. `abstract_id` is written unescaped and is
// not looked up, so it must be the id as it stands in the numbering text, such as the one
// find_reusable_list returns.
AddedList add_list_instance(std::string_view numbering, std::string_view abstract_id,
                            std::optional<StartOverride> start) {
    const std::string num_text = std::to_string(next_num_id(numbering));
    std::string num = "<w:num w:numId=\"";
    num.append(num_text).append("\">");
    append_val_element(num, "w:abstractNumId", abstract_id);
    if (start) {
        // A level above the last one is capped, so 12 becomes 8.
        num.append("<w:lvlOverride w:ilvl=\"").append(std::to_string(std::min(start->level, last_level))).append("\">");
        append_val_element(num, "w:startOverride", non_negative(start->start));
        num.append("</w:lvlOverride>");
    }
    num.append("</w:num>");
    // The empty abstract argument makes insert_list_definition place only the w:num.
    return {num_text, insert_list_definition(numbering, {}, num)};
}

// Ids are compared as text, so "01" does not match "1". The first w:num with the id decides: if it
// names no definition the result is none, and later ones are not tried.
std::optional<std::string> num_abstract_id(std::string_view numbering, std::string_view num_id) {
    for (const std::string_view num : root_children(numbering, "w:num")) {
        if (attribute_value(start_tag_of(num), "w:numId") != num_id) continue;
        const auto abstract_id = child_val(num, "w:abstractNumId");
        return abstract_id ? std::optional<std::string>(*abstract_id) : std::nullopt;
    }
    return std::nullopt;
}

// Looks for a definition whose text contains `levels` byte for byte. This finds lists written from
// the same level markup, while a definition that means the same but is spelled differently does
// not match. Only the first match is considered.
std::optional<ReusableList> find_reusable_list(std::string_view numbering, std::string_view levels) {
    const std::vector<std::string_view> abstracts = root_children(numbering, "w:abstractNum");
    const auto same_levels = std::ranges::find_if(
        abstracts, [&](std::string_view abstract_num) { return abstract_num.find(levels) != std::string_view::npos; });
    if (same_levels == abstracts.end()) return std::nullopt;
    const auto abstract_id = attribute_value(start_tag_of(*same_levels), "w:abstractNumId");
    if (!abstract_id) return std::nullopt;
    // plain_num_id stays empty when every w:num of the definition has overrides; the caller then
    // still has the abstract id to add an instance to.
    ReusableList found{std::string(*abstract_id), std::nullopt};
    for (const std::string_view num : root_children(numbering, "w:num")) {
        // A w:num with a w:lvlOverride can restart or change levels, so it does not count as a
        // plain use of the definition.
        if (child_val(num, "w:abstractNumId") != *abstract_id || find_child_element(num, "w:lvlOverride")) continue;
        if (const auto num_id = attribute_value(start_tag_of(num), "w:numId"))
            found.plain_num_id = std::string(*num_id);
        break;
    }
    return found;
}

// Adds a definition together with the one w:num that makes it usable, and returns the id of that
// w:num with the new text. `levels` is inserted as it stands and must be finished w:lvl markup.
AddedList add_list_definition(std::string_view numbering, std::string_view levels, std::string_view multi_level_type) {
    // Abstract ids may start at 0, unlike the ids of w:num, and the two are counted separately.
    const std::int64_t abstract_id = next_id(numbering_ids(numbering, "w:abstractNum", "w:abstractNumId"), 0);
    const std::int64_t num_id = next_num_id(numbering);
    const std::string abstract_text = std::to_string(abstract_id);
    const std::string num_text = std::to_string(num_id);

    std::string abstract_num = "<w:abstractNum w:abstractNumId=\"";
    abstract_num.append(abstract_text).append("\">");
    // An unknown type is left out rather than written. The element has to come before the levels
    // in the schema's order.
    if (is_one_of(multi_level_types, multi_level_type))
        append_val_element(abstract_num, "w:multiLevelType", multi_level_type);
    abstract_num.append(levels).append("</w:abstractNum>");

    std::string num = "<w:num w:numId=\"";
    num.append(num_text).append("\">");
    append_val_element(num, "w:abstractNumId", abstract_text);
    num.append("</w:num>");

    return {num_text, insert_list_definition(numbering, abstract_num, num)};
}

// Puts the new elements where the schema allows them: definitions first, then every w:num, then
// the cleanup element. Either argument may be empty, which inserts nothing at its place. The text
// around the root, such as the XML declaration, is copied unchanged.
std::string insert_list_definition(std::string_view numbering, std::string_view abstract_num, std::string_view num) {
    auto root = find_numbering_root(numbering);
    if (!root) {
        // Text without a numbering root is replaced as a whole by the empty document. The second
        // lookup is used unchecked, so that constant must contain a root.
        numbering = empty_numbering_document;
        root = find_numbering_root(numbering);
    }
    const std::string_view before = numbering.substr(0, root->start);
    const std::string_view text = numbering.substr(root->start, root->end - root->start);
    const std::string_view after = numbering.substr(root->end);
    const std::string_view start_tag = start_tag_of(text);

    std::string out;
    out.reserve(numbering.size() + abstract_num.size() + num.size() + numbering_close.size());
    out.append(before);
    // A self-closed root has to be opened first: its last two characters are dropped, the tag is
    // closed normally, and the closing tag is added after the new elements.
    if (start_tag.ends_with("/>")) {
        out.append(start_tag.substr(0, start_tag.size() - 2)).append(">");
        out.append(abstract_num).append(num).append(numbering_close);
        return out.append(after);
    }

    std::optional<std::size_t> last_abstract_end;
    std::optional<std::size_t> first_num;
    std::optional<std::size_t> cleanup;
    // One pass notes the end of the last definition but the start of the first w:num and the first
    // cleanup element.
    for (const ChildElement& child : child_elements(text)) {
        if (child.name == "w:abstractNum") last_abstract_end = child.end;
        if (child.name == "w:num" && !first_num) first_num = child.start;
        if (child.name == "w:numIdMacAtCleanup" && !cleanup) cleanup = child.start;
    }
    // A root left unclosed gets the new elements at its end rather than over its text.
    const std::size_t end = text.ends_with(numbering_close) ? text.size() - numbering_close.size() : text.size();
    std::size_t num_at = cleanup.value_or(end);
    // A definition goes after the last one; failing that, before the first w:num; failing that,
    // where the w:num itself goes. With one definition, one w:num and a cleanup element, the new
    // definition lands between the first two and the new w:num just before the cleanup element.
    const std::size_t abstract_at = last_abstract_end.or_else([&] { return first_num; }).value_or(num_at);
    // The new w:num always follows its abstract definition, even in a text whose
    // cleanup element stands before the last abstract definition.
    num_at = std::max(num_at, abstract_at);

    // The root's text is copied in three slices split at the two positions. This needs abstract_at
    // to be no larger than num_at, or the length of the middle slice would wrap around.
    out.append(text.substr(0, abstract_at)).append(abstract_num);
    out.append(text.substr(abstract_at, num_at - abstract_at)).append(num);
    return out.append(text.substr(num_at)).append(after);
}

// A level above 8 is written as 8. The id is escaped because it is taken as text and not checked
// to be a number.
std::string num_pr_xml(std::string_view num_id, std::uint8_t level) {
    std::string out = "<w:numPr>";
    append_val_element(out, "w:ilvl", std::to_string(std::min(level, last_level)));
    append_val_element(out, "w:numId", escape_xml_attribute(num_id));
    return out.append("</w:numPr>");
}

// Writes a fresh w:numPr for the paragraph, in contrast to shift_list_level, which edits the one
// that is there. Without a `num_id` no replacement element is passed on.
std::string set_num_pr(std::string_view ppr, std::optional<std::string_view> num_id, std::uint8_t level) {
    if (!num_id) return set_property_child(ppr, "w:pPr", "w:numPr", std::nullopt, PPR_CHILD_ORDER);
    return set_property_child(ppr, "w:pPr", "w:numPr", num_pr_xml(*num_id, level), PPR_CHILD_ORDER);
}

// Moves a list paragraph deeper or back out by `step`, and gives none when the properties have no
// numbering to move.
std::optional<std::string> shift_list_level(std::string_view ppr, std::int8_t step) {
    const auto num_pr = read_num_pr(ppr);
    if (!num_pr) return std::nullopt;
    // A missing level counts as 0. The sum is made in int and then held to 0 through 8, so step -1
    // at level 0 stays at 0 and step 3 at level 7 ends at 8.
    const int level = std::clamp(int{num_pr->ilvl.value_or(0)} + step, 0, int{last_level});
    std::string ilvl;
    append_val_element(ilvl, "w:ilvl", std::to_string(level));

    // The span is used unchecked, which relies on read_num_pr giving a value only when `ppr` has a
    // w:numPr child.
    const auto span = find_child_element(ppr, "w:numPr");
    const std::string_view old_num_pr = ppr.substr(span->start, span->end - span->start);
    // Two nested edits: the level is set inside the old w:numPr, so its w:numId stays, and the
    // result then takes the old element's place in `ppr`.
    const std::string new_num_pr = set_property_child(old_num_pr, "w:numPr", "w:ilvl", ilvl, NUMPR_CHILD_ORDER);
    return set_property_child(ppr, "w:pPr", "w:numPr", new_num_pr, PPR_CHILD_ORDER);
}

// Collects the paragraphs of the list at `start`, from there on. Items of other lists in between
// are skipped, but the first paragraph without a list ends the run. For A, A, B, A, none, A and
// start 1 the result is 1 and 3. Nothing is returned when `start` is out of range or is not in a
// list.
std::vector<std::size_t> list_run_indices(ParagraphNumIds num_ids, std::size_t start) {
    if (start >= num_ids.size() || !num_ids[start]) return {};
    const std::string& list = *num_ids[start];
    std::vector<std::size_t> indices{start};
    for (std::size_t i = start + 1; i < num_ids.size() && num_ids[i]; ++i) {
        if (*num_ids[i] == list) indices.push_back(i);
    }
    return indices;
}

// Finds the nearest earlier list that the one at `index` could join, along with the paragraphs
// that would move. For A, none, B, B and index 2 the result is A with the indices 2 and 3. Unlike
// the run of indices, the backward search passes over paragraphs without a list.
std::optional<PreviousList> previous_other_list(ParagraphNumIds num_ids, std::size_t index,
                                                const std::function<bool(std::string_view)>& joinable) {
    if (index >= num_ids.size() || !num_ids[index] || index == 0) return std::nullopt;
    const std::string& list = *num_ids[index];
    // The test lowers i before the body runs, so the search starts at index - 1 and still reaches
    // 0 without the unsigned counter wrapping inside the loop.
    for (std::size_t i = index; i-- > 0;) {
        // An empty `joinable` accepts any other list; otherwise a refused one is passed over and
        // the search goes on further back.
        if (num_ids[i] && *num_ids[i] != list && (!joinable || joinable(*num_ids[i])))
            return PreviousList{*num_ids[i], list_run_indices(num_ids, index)};
    }
    return std::nullopt;
}

std::optional<std::vector<LevelSpec>> list_template_levels(std::string_view name) {
    // This check must name each template that template_level knows, since an unknown name would
    // get the article levels there.
    if (name != "outline" && name != "brackets" && name != "numbered" && name != "article") return std::nullopt;
    std::vector<LevelSpec> levels;
    levels.reserve(num_level_count);
    for (int n = 0; n < static_cast<int>(num_level_count); ++n) levels.push_back(template_level(name, n));
    return levels;
}

}  // namespace docx
