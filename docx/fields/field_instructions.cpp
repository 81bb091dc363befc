/*
 * Breaks the code text of a field into words and sorts these into a name, arguments and switches.
 * The splitter makes one forward pass and records which words were quoted, because the parser
 * needs that to tell a switch from an argument that starts with a backslash. Quoting an argument
 * is the reverse of the splitter's unescaping, so the escape rules of the two have to change
 * together. The SEQ filter works on an instruction that is already parsed.
 */
#include "docx/fields/field_instructions.hpp"

#include "docx/xml/sort_orders.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <cctype>
#include <utility>

namespace docx {

namespace {

using Word = FieldWord;

bool is_operator_char(char c) { return c == '<' || c == '=' || c == '>'; }

// The length of the run of operator characters the text starts with: "<=", ">=" and
// "<>" are operators, and a run such as "==" is one word that is none.
std::size_t operator_length(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size() && is_operator_char(text[length])) ++length;
    return length;
}

// A lone backslash is too short to be a switch and stays an ordinary word.
bool is_switch_word(const Word& word) { return !word.quoted && word.text.size() >= 2 && word.text[0] == '\\'; }

std::string switch_name(std::string_view word) {
    // The casts matter because bytes of UTF-8 text can be negative as char, and the cctype
    // functions are undefined for such values.
    if (word.size() == 2 && std::isalpha(static_cast<unsigned char>(word[1])))
        return {'\\', static_cast<char>(std::tolower(static_cast<unsigned char>(word[1])))};
    return std::string(word);
}

}  // namespace

std::vector<FieldWord> split_field_words(std::string_view text, bool operators) {
    std::vector<FieldWord> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = at;
        if (is_white_space(next_char(text, next))) {
            at = next;
            continue;
        }
        // The word is added before its text is read, so a pair of quotes with nothing between them
        // still gives a word, empty but marked as quoted.
        FieldWord& word = words.emplace_back();
        if (text[at] == '"') {
            word.quoted = true;
            ++at;
            while (at < text.size() && text[at] != '"') {
                // Steps over the backslash only; the next line then takes the escaped character
                // without the loop testing it as a closing quote.
                if (text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == '\\' || text[at + 1] == '"')) ++at;
                word.text += text[at++];
            }
            if (at < text.size()) ++at;  // the closing quote
            continue;
        }
        if (operators && is_operator_char(text[at])) {
            word.text = text.substr(at, operator_length(text.substr(at)));
            at += word.text.size();
            continue;
        }
        // Takes at least one character, as the branches above have handled what would stop it at
        // once; the outer loop therefore moves on.
        while (at < text.size()) {
            if (operators && (text[at] == '"' || is_operator_char(text[at]))) break;
            next = at;
            if (is_white_space(next_char(text, next))) break;
            word.text.append(text.substr(at, next - at));
            at = next;
        }
    }
    return words;
}

const FieldSwitch* FieldInstruction::find_switch(std::string_view switch_name) const {
    // The pointer returned refers into `switches` and is valid only until that vector changes.
    for (const FieldSwitch& s : switches) {
        if (s.name == switch_name) return &s;
    }
    return nullptr;
}

FieldInstruction parse_field_instruction(std::string_view text) {
    FieldInstruction instruction;
    std::vector<Word> words = split_field_words(text, false);
    if (words.empty()) return instruction;
    instruction.name = upper_case(words[0].text);
    std::size_t i = 1;
    // For `REF Total \* Upper \h` the name is REF, the one argument is Total, and the switches are
    // "\*" with value Upper and "\h" with an empty value.
    for (; i < words.size() && !is_switch_word(words[i]); ++i) instruction.args.push_back(std::move(words[i].text));
    while (i < words.size()) {
        if (!is_switch_word(words[i])) {
            ++i;
            continue;
        }
        FieldSwitch& s = instruction.switches.emplace_back();
        s.name = switch_name(words[i].text);
        ++i;
        if (i < words.size() && !is_switch_word(words[i])) s.value = std::move(words[i++].text);
    }
    return instruction;
}

std::string quote_field_argument(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Both characters need the escape: a bare quote would end the argument early, and a bare
        // backslash before another one would be swallowed on reading.
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool compare_field_values(FieldComparison op, std::string_view a, std::string_view b) {
    const std::weak_ordering order = compare_cell_values(trim_white_space(a), trim_white_space(b));
    switch (op) {
        case FieldComparison::Equal:
            return order == 0;
        case FieldComparison::NotEqual:
            return order != 0;
        case FieldComparison::Less:
            return order < 0;
        case FieldComparison::Greater:
            return order > 0;
        case FieldComparison::LessOrEqual:
            return order <= 0;
        case FieldComparison::GreaterOrEqual:
            return order >= 0;
    }
    return false;
}

FieldFilter is_seq_of_label(std::string label) {
    return [label = std::move(label)](const Field&, const FieldInstruction& instruction) {
        return instruction.name == "SEQ" && !instruction.args.empty() && lower_case(instruction.args[0]) == label;
    };
}

}  // namespace docx
