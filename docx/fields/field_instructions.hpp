#pragma once
// Field instructions: the code text of a field split into its name, arguments and
// switches, arguments quoted back, and the comparison of conditional fields.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Field;  // docx/fields/field_discovery.hpp

struct FieldSwitch {
    // With its backslash. A two-character switch with a letter is lower-cased ("\H"
    // gives "\h"); every other switch word stays as written ("\*", "\@").
    std::string name;
    std::string value;  // the word after it when that is no switch; empty otherwise

    bool operator==(const FieldSwitch&) const = default;
};

struct FieldInstruction {
    std::string name;  // the first word in upper case; empty without words
    std::vector<std::string> args;  // the words after it, up to the first switch
    std::vector<FieldSwitch> switches;  // in written order

    // The first switch with this name, or null.
    const FieldSwitch* find_switch(std::string_view switch_name) const;
    bool has_switch(std::string_view switch_name) const { return find_switch(switch_name) != nullptr; }

    bool operator==(const FieldInstruction&) const = default;
};

struct FieldWord {
    std::string text;
    bool quoted = false;  // written between double quotes

    bool operator==(const FieldWord&) const = default;
};

// The words of an instruction, split at Unicode white space. A word opening with a
// double quote runs to the next unescaped one ("\\" and "\"" stand for the second
// character, any other backslash is text) or to the end. With `operators`, a run of
// "<", "=" and ">" characters is a word of its own (so "<>" and "<=" are operators and
// "==" is no operator) and ends the word before it, as does a double quote.
std::vector<FieldWord> split_field_words(std::string_view text, bool operators);

// Splits an instruction into words at Unicode white space. A word opening with a
// double quote runs to the next unescaped one ("\\" and "\"" stand for the second
// character, any other backslash is text) or to the end; a quoted word is never a
// switch. Words after the switches that are no switch's value are dropped.
FieldInstruction parse_field_instruction(std::string_view text);

// The text as one quoted argument: backslashes doubled, double quotes escaped.
std::string quote_field_argument(std::string_view text);

// The comparison operators of a conditional field.
enum class FieldComparison : std::uint8_t { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

// Compares two values trimmed of white space, as numbers when both read as numbers,
// otherwise as texts with letter case ignored.
bool compare_field_values(FieldComparison op, std::string_view a, std::string_view b);

// Which fields an update rewrites.
using FieldFilter = std::function<bool(const Field&, const FieldInstruction&)>;

// A filter that takes the SEQ fields whose identifier, lower-cased, equals `label`
// byte for byte (so a label holding capitals matches nothing).
FieldFilter is_seq_of_label(std::string label);

}  // namespace docx
