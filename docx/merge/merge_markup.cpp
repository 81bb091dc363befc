/*
 * Writes the field codes and markup that the merge inserts into a letter: merge fields, rules,
 * address blocks and greeting lines, and also plain lines as paragraphs. Plain fields go out as
 * one code string, while a comparison is written run by run because it holds a nested MERGEFIELD.
 * The codes have to stay readable for the evaluation, which relies on the same switches, quoting
 * and group format; it even takes its default formats from the two code builders here.
 */
#include "docx/merge/merge_markup.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <array>

namespace docx {

namespace {

// Counted in characters, not bytes.
constexpr std::size_t kBookmarkNameLimit = 40;

struct ComparisonWriting {
    std::string_view op;
    enum class Value : std::uint8_t { AsIs, Nothing, Contained } value;
};

// Indexed by MergeCondition::comparison, so the order is part of its meaning. The entries with
// Nothing compare with "" and ignore the condition's value; those with Contained put stars around
// it, so entry 8 with "rome" writes = "*rome*", which evaluate_condition treats as a wildcard
// match.
constexpr std::array<ComparisonWriting, 10> kComparisons{{
    {"=", ComparisonWriting::Value::AsIs},
    {"<>", ComparisonWriting::Value::AsIs},
    {"<", ComparisonWriting::Value::AsIs},
    {">", ComparisonWriting::Value::AsIs},
    {"<=", ComparisonWriting::Value::AsIs},
    {">=", ComparisonWriting::Value::AsIs},
    {"=", ComparisonWriting::Value::Nothing},
    {"<>", ComparisonWriting::Value::Nothing},
    {"=", ComparisonWriting::Value::Contained},
    {"<>", ComparisonWriting::Value::Contained},
}};

std::string field_char_run(std::string_view type) {
    return std::string(R"(<w:r><w:fldChar w:fldCharType=")").append(type).append(R"("/></w:r>)");
}

// Without xml:space="preserve" the blanks at the ends of the text could be lost, and with them the
// gaps between the keyword, the nested field and the operator.
std::string instruction_run(std::string_view text) {
    return std::string(R"(<w:r><w:instrText xml:space="preserve">)")
        .append(escape_xml_text(text))
        .append("</w:instrText></w:r>");
}

bool needs_quotes(std::string_view name) {
    std::size_t at = 0;
    while (at < name.size()) {
        // White space would split a bare name into several tokens, and a quote would open a quoted
        // part.
        const char32_t c = next_char_or_replacement(name, at);
        if (c == '"' || is_white_space(c)) return true;
    }
    return false;
}

std::string guillemets(std::string_view text) {
    return std::string("\u00AB").append(text).append("\u00BB");
}

std::string simple_rule_xml(std::string_view code, std::string_view display) {
    return complex_field_xml(code, display, "", false);
}

}  // namespace

std::string merge_field_xml(std::string_view column) {
    const std::string name = needs_quotes(column) ? quote_field_argument(column) : std::string(column);
    return complex_field_xml("MERGEFIELD " + name, guillemets(trim_white_space(column)), "", false);
}

// For City equal to Rome with the keyword IF, the code reads IF "{MERGEFIELD City}" = "Rome"
// followed by extra. The quotes around the nested field lie in the runs before and after it; they
// keep a value that is empty or has spaces as one token, so the operator stays in second place
// after the keyword.
std::string comparison_field_xml(std::string_view keyword, const MergeCondition& condition, std::string_view extra,
                                 std::string_view display) {
    // An index outside the table falls back to entry 0, plain equality.
    const ComparisonWriting& writing = kComparisons[condition.comparison < kComparisons.size() ? condition.comparison : 0];
    std::string value;
    if (writing.value == ComparisonWriting::Value::AsIs) value = condition.value;
    if (writing.value == ComparisonWriting::Value::Contained) value = "*" + condition.value + "*";

    std::string xml = field_char_run("begin");
    xml.append(instruction_run(std::string(" ").append(keyword).append(" \"")));
    xml.append(merge_field_xml(condition.column));
    std::string rest = "\" ";
    rest.append(writing.op).append(" ").append(quote_field_argument(value)).append(extra).append(" ");
    xml.append(instruction_run(rest));
    xml.append(field_char_run("separate"));
    if (!display.empty()) xml.append(text_run_xml(display, ""));
    xml.append(field_char_run("end"));
    return xml;
}

std::string merge_rule_field_xml(const MergeRule& rule) {
    using namespace merge_rule;
    struct Writer {
        std::string operator()(const If& r) const {
            // Starts with a blank because extra is joined directly to the closing quote of the
            // compared value.
            const std::string extra = " " + quote_field_argument(r.if_true) + " " + quote_field_argument(r.if_false);
            return comparison_field_xml("IF", r.condition, extra, r.if_true);
        }
        std::string operator()(const Ask& r) const {
            // The name goes through bookmark_name_from_text here and in Set, so that both rules
            // write the same name for the same text and it needs no quotes.
            return simple_rule_xml("ASK " + bookmark_name_from_text(r.bookmark) + " " + quote_field_argument(r.prompt) +
                                       " \\d " + quote_field_argument(r.default_answer),
                                   "");
        }
        std::string operator()(const FillIn& r) const {
            return simple_rule_xml(
                "FILLIN " + quote_field_argument(r.prompt) + " \\d " + quote_field_argument(r.default_answer),
                r.default_answer);
        }
        std::string operator()(const Next&) const { return simple_rule_xml("NEXT", guillemets("Next Record")); }
        std::string operator()(const NextIf& r) const {
            return comparison_field_xml("NEXTIF", r.condition, "", guillemets("Next Record If..."));
        }
        std::string operator()(const SkipIf& r) const {
            return comparison_field_xml("SKIPIF", r.condition, "", guillemets("Skip Record If..."));
        }
        std::string operator()(const MergeRec&) const { return simple_rule_xml("MERGEREC", guillemets("Merge Record #")); }
        std::string operator()(const MergeSeq&) const {
            return simple_rule_xml("MERGESEQ", guillemets("Merge Sequence #"));
        }
        std::string operator()(const Set& r) const {
            return simple_rule_xml("SET " + bookmark_name_from_text(r.bookmark) + " " + quote_field_argument(r.value), "");
        }
    };
    // std::visit needs an overload for each kind of rule, so a kind added to MergeRule without one
    // does not compile.
    return std::visit(Writer{}, rule);
}

// Turns free text into a bookmark name: other characters become "_", and a name that does not
// start with a letter gets a "B" in front. " My city" gives "My_city", "1st name" gives
// "B1st_name" and empty text gives "B".
std::string bookmark_name_from_text(std::string_view text) {
    const std::string_view trimmed = trim_white_space(text);
    std::string name;
    std::size_t at = 0;
    std::size_t count = 0;
    bool starts_with_letter = false;
    while (at < trimmed.size() && count < kBookmarkNameLimit) {
        const char32_t c = next_char_or_replacement(trimmed, at);
        if (count == 0) starts_with_letter = is_alphabetic(c);
        if (is_alphanumeric(c)) {
            append_utf8(name, c);
        } else {
            name.push_back('_');
        }
        ++count;
    }
    if (starts_with_letter) return name;
    name.insert(0, "B");
    // The added "B" can make 41 characters, so the name is cut again, at a character boundary
    // rather than at byte 40.
    return name.substr(0, byte_offset_of_char(name, kBookmarkNameLimit));
}

std::string address_block_field_code(const AddressBlockOptions& options) {
    std::string format;
    if (options.title) format.append("<<_TITLE0_ >>");
    // Separators sit inside the groups, so they go when the value is empty: without a state, the
    // city line reads "Paris 75001" with a single space. The \n is written as two characters,
    // which format_address_text later turns into a line break.
    format.append("<<_FIRST0_>><< _LAST0_>>\\n");
    if (options.company) format.append("<<_COMPANY_\\n>>");
    format.append("<<_STREET1_\\n>><<_STREET2_\\n>><<_CITY_>><< _STATE_>><< _POSTAL_>>");
    if (options.country != AddressBlockOptions::Country::Never) format.append("<<\\n_COUNTRY_>>");
    std::string code = "ADDRESSBLOCK \\f " + quote_field_argument(format);
    // The digits are those address_block_value reads: 0 hides the country, 1 shows it, and 2
    // leaves the choice to the comparison with \e.
    switch (options.country) {
        case AddressBlockOptions::Country::Never:
            return code + " \\c 0";
        case AddressBlockOptions::Country::Always:
            return code + " \\c 1";
        case AddressBlockOptions::Country::UnlessHome:
            return code + " \\c 2 \\e " + quote_field_argument(options.home_country);
    }
    return code;
}

std::string greeting_line_field_code(const GreetingLine& greeting) {
    const std::string_view name_format =
        kGreetingNameFormats[greeting.name_format < std::size(kGreetingNameFormats) ? greeting.name_format : 1].format;
    // The salutation is the suffix of a BEFORE group and the punctuation the prefix of an AFTER
    // group; both show without a value of their own. The blank before the salutation is folded
    // away when the format is filled.
    std::string format = "<<_BEFORE_ ";
    format.append(trim_white_space(greeting.salutation)).append(" >>").append(name_format);
    format.append("<<").append(greeting.punctuation).append("_AFTER_>>");
    return "GREETINGLINE \\f " + quote_field_argument(format) + " \\e " + quote_field_argument(greeting.fallback);
}

std::string address_block_field_xml(const AddressBlockOptions& options) {
    return complex_field_xml(address_block_field_code(options), kAddressBlockDisplay, "", false);
}

std::string lines_to_paragraphs_xml(std::string_view text, std::string_view paragraph_properties) {
    std::string xml;
    std::size_t from = 0;
    // The body runs once even for empty text, which gives one empty paragraph. A final line break
    // adds none: "a\n" makes one paragraph, "a\n\nb" makes three.
    do {
        const std::size_t lf = text.find('\n', from);
        std::string_view line = text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
        // Takes the rest of a CR LF line end off, so that it does not end up in the run.
        if (line.ends_with('\r')) line.remove_suffix(1);
        xml.append("<w:p><w:pPr>").append(paragraph_properties);
        // Single line spacing with no gaps, so that the paragraphs sit together like lines of one
        // block. It follows the given properties, which should not bring a w:spacing of their own.
        xml.append(R"(<w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/></w:pPr>)");
        if (!line.empty()) xml.append(text_run_xml(line, ""));
        xml.append("</w:p>");
        // After the last line this lies past the end of the text, which stops the loop.
        from = lf == std::string_view::npos ? text.size() + 1 : lf + 1;
    } while (from < text.size());
    return xml;
}

}  // namespace docx
