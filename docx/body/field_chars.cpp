/*
 * Scans run XML for the w:fldChar and w:instrText tags of complex fields and pairs begin with end
 * markers on a stack. parse_complex_field turns one text into pieces, and collect_complex_fields
 * feeds the pieces of successive texts to that stack, so a field may begin in one text and end in
 * another. An instruction may come in several pieces, so these are joined first and
 * instruction_names tests the whole only when the outermost field ends.
 */
#include "docx/body/field_chars.hpp"

#include "docx/xml/ascii_case.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/utf8.hpp"

namespace docx {

namespace {

struct OpenField {
    std::size_t begin = 0;
    std::string instruction;
    bool separated = false;
};

// The first white-space-separated word of a trimmed text.
std::string_view first_word(std::string_view trimmed) {
    std::size_t at = 0;
    while (at < trimmed.size()) {
        // next_char moves `next` past one character, and `at` follows only when that character is
        // not white space, so the cut falls just before the first white space.
        std::size_t next = at;
        if (is_white_space(next_char(trimmed, next))) break;
        at = next;
    }
    return trimmed.substr(0, at);
}

}  // namespace

std::vector<FieldPiece> parse_complex_field(std::string_view text) {
    std::vector<FieldPiece> pieces;
    std::size_t pos = 0;
    for (std::size_t lt = text.find('<'); lt != npos; lt = text.find('<', pos)) {
        const std::string_view tag = tag_at(text, lt);
        pos = lt + tag.size();
        if (starts_with_tag(tag, "w:fldChar")) {
            const auto type = attribute_value(tag, "w:fldCharType");
            if (type == "begin") {
                pieces.push_back({FieldPieceKind::Begin, read_on_off(attribute_value(tag, "w:fldLock"), false), {}});
            } else if (type == "separate") {
                pieces.push_back({FieldPieceKind::Separate, false, {}});
            } else if (type == "end") {
                pieces.push_back({FieldPieceKind::End, false, {}});
            }
        } else if (starts_with_tag(tag, "w:instrText") && !tag.ends_with("/>")) {
            // A self-closing w:instrText has no closing tag of its own, and searching for one
            // would swallow everything up to a later element's. An instruction left unclosed runs
            // to the end of the text.
            const std::size_t close = text.find("</w:instrText>", pos);
            const std::size_t content_end = close == npos ? text.size() : close;
            pieces.push_back({FieldPieceKind::Instruction, false, unescape_xml(text.substr(pos, content_end - pos))});
            pos = content_end;
        }
    }
    return pieces;
}

bool instruction_names(std::string_view instruction, std::string_view name) {
    const std::string_view word = first_word(trim_white_space(instruction));
    return !word.empty() && equal_ignoring_ascii_case(word, name);
}

std::vector<CollectedField> collect_complex_fields(std::span<const std::string_view> texts, std::string_view name) {
    std::vector<CollectedField> fields;
    std::vector<OpenField> open;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (FieldPiece& piece : parse_complex_field(texts[i])) {
            switch (piece.kind) {
                case FieldPieceKind::Begin:
                    open.push_back({i, {}, false});
                    break;
                case FieldPieceKind::Separate:
                    if (!open.empty()) open.back().separated = true;
                    break;
                case FieldPieceKind::Instruction:
                    // Text goes to the innermost open field, and only before its separate marker,
                    // since what follows that marker is the field's result.
                    if (!open.empty() && !open.back().separated) open.back().instruction.append(piece.instruction);
                    break;
                case FieldPieceKind::End: {
                    if (open.empty()) break;
                    OpenField field = std::move(open.back());
                    open.pop_back();
                    if (!open.empty()) break;
                    const std::string_view instruction = trim_white_space(field.instruction);
                    // A field whose begin, instruction, separate, result and end sit in texts 0 to
                    // 4 is reported with begin 0 and end 4.
                    if (instruction_names(instruction, name))
                        fields.push_back({field.begin, i, std::string(instruction)});
                    break;
                }
            }
        }
    }
    return fields;
}

}  // namespace docx
