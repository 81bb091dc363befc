#include "docx/merge/field_tree.hpp"

#include "docx/fields/field_discovery.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/fragments.hpp"

namespace docx {

namespace {

constexpr std::string_view kInstrTextOpen = "<w:instrText";
constexpr std::string_view kInstrTextClose = "</w:instrText>";

// Where a field's code ends: at its result, or at its end character's run.
std::size_t code_end(const Field& field) {
    return field.result ? field.result->start : field.result_insert_at;
}

// Appends the decoded content of the w:instrText elements between two offsets.
void append_instruction_text(std::string_view text, std::size_t from, std::size_t to, std::vector<FieldCodePiece>& pieces) {
    std::string found;
    for (std::size_t at = text.find(kInstrTextOpen, from); at != std::string_view::npos && at < to;
         at = text.find(kInstrTextOpen, at + 1)) {
        const std::string_view tag = tag_at(text, at);
        if (!starts_with_tag(tag, "w:instrText") || tag.ends_with("/>")) continue;
        const std::size_t content = at + tag.size();
        const std::size_t close = text.find(kInstrTextClose, content);
        const std::size_t content_end = std::min(close == std::string_view::npos ? text.size() : close, to);
        if (content_end > content) found.append(unescape_xml(text.substr(content, content_end - content)));
    }
    if (found.empty()) return;
    if (!pieces.empty() && !pieces.back().nested) {
        pieces.back().text.append(found);
    } else {
        pieces.push_back({std::move(found), std::nullopt});
    }
}

}  // namespace

FieldTree scan_fields(std::string_view text) {
    const std::vector<Field> fields = parse_fields(text);
    FieldTree tree;
    tree.nodes.reserve(fields.size());
    // Fields come by start, an enclosing one first. The open chain holds the fields
    // that contain the current one; a field inside a result is dropped with all it holds.
    struct Open {
        const Field* field;
        std::size_t node;  // index in tree.nodes
        std::size_t scanned_to;  // instruction text read up to here
    };
    std::vector<Open> chain;
    const auto close_until = [&](std::size_t at) {
        while (!chain.empty() && chain.back().field->end <= at) {
            Open& done = chain.back();
            append_instruction_text(text, done.scanned_to, code_end(*done.field), tree.nodes[done.node].pieces);
            chain.pop_back();
        }
    };
    std::optional<std::size_t> dropped_until;
    for (const Field& field : fields) {
        if (dropped_until && field.start < *dropped_until) continue;
        dropped_until.reset();
        close_until(field.start);
        if (!chain.empty() && field.end > code_end(*chain.back().field)) {
            // Inside the result of the enclosing field (or straddling it).
            dropped_until = field.end;
            continue;
        }
        FieldNode node;
        node.start = field.start;
        node.end = field.end;
        node.has_result = field.result.has_value();
        if (field.result) {
            node.result_start = field.result->start;
            node.result_end = field.result->end;
        }
        const std::size_t index = tree.nodes.size();
        if (chain.empty()) {
            tree.top_level.push_back(index);
        } else {
            Open& parent = chain.back();
            std::vector<FieldCodePiece>& pieces = tree.nodes[parent.node].pieces;
            append_instruction_text(text, parent.scanned_to, field.start, pieces);
            pieces.push_back({{}, index});
            parent.scanned_to = field.end;
        }
        if (field.simple) {
            if (!field.instruction.empty()) node.pieces.push_back({field.instruction, std::nullopt});
            tree.nodes.push_back(std::move(node));
            // Nothing inside a w:fldSimple is looked at.
            dropped_until = field.end;
            continue;
        }
        tree.nodes.push_back(std::move(node));
        chain.push_back({&field, index, field.start});
    }
    close_until(text.size());
    return tree;
}

}  // namespace docx
