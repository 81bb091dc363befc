#pragma once
// Splicing XML between the direct children of w:body: where child n starts, and
// inserting or removing whole children of a Body by re-parsing its text. Child n
// counts the children of w:body other than w:sectPr, so it is block n of the Body.

#include "docx/body/body.hpp"
#include "docx/xml/lexer.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The spans of the children of the first w:body, w:sectPr left out, with offsets
// into the whole text.
std::vector<ElementSpan> body_block_spans(std::string_view text);

// Where content for child n goes: the start of child n; past the last child, the
// start of the body's w:sectPr, else the last "</w:body>"; none without either.
std::optional<std::size_t> body_child_offset(std::string_view text, std::size_t n);

// Each operation writes the body, splices, and hands the text to adopt_xml; false,
// with the body and its blocks untouched, when there is no splice point or the new
// text does not parse.
//
// Inserts `xml` at body_child_offset(n): past the end it is appended after the
// last child.
bool insert_xml_at_body_child(Body& body, std::size_t n, std::string_view xml);
// Inserts `xml` before child n, or right after the last child when n is their
// number; false for a larger n or a body without children.
bool insert_body_child_xml(Body& body, std::size_t n, std::string_view xml);
// Removes child n's element; the white space on both sides of it stays.
bool remove_body_child(Body& body, std::size_t n);

// One w:p with the given w:pPr and w:rPr contents (empty: none) and one run of
// `text`, or no run when the text is empty.
std::string paragraph_xml(std::string_view ppr, std::string_view rpr, std::string_view text);
// One plain paragraph per line: the text split at every line feed, empty lines kept.
std::string paragraphs_xml_from_text(std::string_view text);

}  // namespace docx
