#include "docx/fields/field_instructions.hpp"

#include "docx/xml/sort_orders.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <cctype>
#include <utility>

namespace docx {

namespace {

struct Word {
    std::string text;
    bool quoted = false;
};

// The instruction's words in one pass over its characters.
std::vector<Word> split_words(std::string_view text) {
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = at;
        if (is_white_space(next_char(text, next))) {
            at = next;
            continue;
        }
        Word& word = words.emplace_back();
        if (text[at] == '"') {
            word.quoted = true;
            ++at;
            while (at < text.size() && text[at] != '"') {
                if (text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == '\\' || text[at + 1] == '"')) ++at;
                word.text += text[at++];
            }
            if (at < text.size()) ++at;  // the closing quote
            continue;
        }
        while (at < text.size()) {
            next = at;
            if (is_white_space(next_char(text, next))) break;
            word.text.append(text.substr(at, next - at));
            at = next;
        }
    }
    return words;
}

bool is_switch_word(const Word& word) { return !word.quoted && word.text.size() >= 2 && word.text[0] == '\\'; }

std::string switch_name(std::string_view word) {
    if (word.size() == 2 && std::isalpha(static_cast<unsigned char>(word[1])))
        return {'\\', static_cast<char>(std::tolower(static_cast<unsigned char>(word[1])))};
    return std::string(word);
}

}  // namespace

const FieldSwitch* FieldInstruction::find_switch(std::string_view switch_name) const {
    for (const FieldSwitch& s : switches) {
        if (s.name == switch_name) return &s;
    }
    return nullptr;
}

FieldInstruction parse_field_instruction(std::string_view text) {
    FieldInstruction instruction;
    std::vector<Word> words = split_words(text);
    if (words.empty()) return instruction;
    instruction.name = upper_case(words[0].text);
    std::size_t i = 1;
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
