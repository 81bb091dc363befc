#pragma once
// What the list command tests share: list paragraphs and numbering parts to build
// documents from, the markers layout numbers the body with, and the list references
// a saved document holds, read back with our reader and with expat.

#include "docx/lists/lists.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/lists/numbering_part.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/text/list_markers.hpp"

#include <expat.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru::test {

// A paragraph in list `num_id` at `level`, with more w:pPr children after its w:numPr.
inline std::string list_para(std::string_view text, std::string_view num_id, int level, std::string_view more = "") {
    std::string xml = "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"";
    xml.append(num_id).append("\"/></w:numPr>").append(more).append("</w:pPr><w:r><w:t>");
    return xml.append(text).append("</w:t></w:r></w:p>");
}

// A paragraph in no list with these w:pPr children.
inline std::string plain_para(std::string_view text, std::string_view ppr_children) {
    std::string xml = "<w:p><w:pPr>";
    xml.append(ppr_children).append("</w:pPr><w:r><w:t>");
    return xml.append(text).append("</w:t></w:r></w:p>");
}

// A numbering part from its children.
inline std::string numbering_of(std::string_view children) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    return xml.append(children).append("</w:numbering>");
}

// An abstract definition of the nine levels of a new list of that kind, and a w:num using it.
inline std::string default_list(int abstract_id, int num_id, bool numbered) {
    return "<w:abstractNum w:abstractNumId=\"" + std::to_string(abstract_id) + "\">" +
           docx::default_list_levels_xml(numbered) + "</w:abstractNum><w:num w:numId=\"" + std::to_string(num_id) +
           "\"><w:abstractNumId w:val=\"" + std::to_string(abstract_id) + "\"/></w:num>";
}

// An editor over `body` whose numbering part holds `numbering_children`.
inline Editor list_editor(std::string_view body, std::string_view numbering_children) {
    Editor editor = editor_of(body);
    EXPECT_TRUE(
        docx::set_numbering_xml(test::EditorInternals::document(editor).package, numbering_of(numbering_children)));
    return editor;
}

// Selects from the start of body block `first` to the start of `last`.
inline void select_blocks(Editor& editor, std::size_t first, std::size_t last) {
    editor.select_exactly(Selection{body_place(first, 0), body_place(last, 0)});
}

// The marker layout shows before each body block; empty for none.
inline std::vector<std::string> marker_texts(const Editor& editor) {
    std::vector<std::string> texts;
    for (const std::optional<ListMarker>& marker : compute_list_markers(editor.document()))
        texts.push_back(marker ? marker->text : "");
    return texts;
}

// The markers of blocks `first` to `last`.
inline std::vector<std::string> markers_of(const Editor& editor, std::size_t first, std::size_t last) {
    const std::vector<std::string> all = marker_texts(editor);
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

// A body paragraph's own list reference.
inline std::optional<docx::NumPr> num_pr_at(const Editor& editor, std::size_t block) {
    return docx::read_num_pr(paragraph(editor, block).ppr);
}

inline std::string numbering_text(const Editor& editor) { return docx::numbering_xml(editor.document().package); }

// "numId/ilvl" of each top-level body paragraph of a main part as expat reads it;
// "-" for a paragraph without w:numPr.
inline std::vector<std::string> list_references_in(std::string_view main_part) {
    struct State {
        int depth = 0;  // of the element being read
        int body_depth = -1;
        bool in_top_paragraph = false;
        bool in_num_pr = false;
        std::string ilvl, num_id;
        bool has_num_pr = false;
        std::vector<std::string> out;
    } state;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& s = *static_cast<State*>(data);
            const std::string_view element(name);
            ++s.depth;
            if (element == "w:body") s.body_depth = s.depth;
            if (element == "w:p" && s.depth == s.body_depth + 1) {
                s.in_top_paragraph = true;
                s.has_num_pr = false;
                s.ilvl = s.num_id = "";
            }
            if (!s.in_top_paragraph) return;
            if (element == "w:numPr") s.in_num_pr = s.has_num_pr = true;
            if (!s.in_num_pr || (element != "w:ilvl" && element != "w:numId")) return;
            for (const XML_Char** a = attributes; *a; a += 2)
                if (std::string_view(a[0]) == "w:val") (element == "w:ilvl" ? s.ilvl : s.num_id) = a[1];
        },
        [](void* data, const XML_Char* name) {
            auto& s = *static_cast<State*>(data);
            const std::string_view element(name);
            if (element == "w:numPr") s.in_num_pr = false;
            if (element == "w:p" && s.in_top_paragraph && s.depth == s.body_depth + 1) {
                s.in_top_paragraph = false;
                s.out.push_back(s.has_num_pr ? s.num_id + "/" + s.ilvl : "-");
            }
            --s.depth;
        });
    const bool parsed = XML_Parse(parser, main_part.data(), static_cast<int>(main_part.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    EXPECT_TRUE(parsed) << "the saved main part is not well-formed";
    return state.out;
}

// Saves the document, opens the saved bytes again with our reader and returns the
// list references of its main part, read with expat.
inline std::vector<std::string> saved_list_references(Editor& editor) {
    const auto saved = editor.save_to_bytes();
    EXPECT_TRUE(saved);
    if (!saved) return {};
    auto reopened = Editor::open(**saved, std::nullopt, "saved");
    EXPECT_TRUE(reopened) << (reopened ? "" : reopened.error());
    if (!reopened) return {};
    return list_references_in(docx::test::part_text(reopened->document().package, kMainPart));
}

}  // namespace voru::test
