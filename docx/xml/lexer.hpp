#pragma once
// Lexical helpers over WordprocessingML text. There is no tree and no namespace
// resolution: names are compared as written, prefix included. Every function is a
// pure function of its arguments; positions are byte offsets into the text passed.
//
// The matching rules are deliberately simple and every caller relies on them:
// the first ">" ends a start tag, an attribute is found by a blank, its name, "="
// and a double quote, a closing tag is recognised only when written without blanks.

#include "docx/xml/entities.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// An element's span: `start` is its "<", `end` is just past its closing tag or
// "/>", or the length of the text when the element is not closed.
// XML white space: space, tab, line feed and carriage return.
constexpr bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct ElementSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const ElementSpan&) const = default;
};

struct ChildElement {
    std::string name;
    std::size_t start = 0;
    std::size_t end = 0;
};

// A schema-order table: the child names of one property container in order.
using OrderTable = std::span<const std::string_view>;

// An attribute to set (with a value) or to remove (without one).
struct AttributeChange {
    std::string name;
    std::optional<std::string> value;
};

// End offset of the element whose start tag begins at `start` (not checked against
// `name`): just past "/>", past the matching closing tag with nested elements of the
// same name counted, or the length of the text when it is not closed.
std::size_t element_end(std::string_view text, std::size_t start, std::string_view name);

// The first direct child named `name` of the element that `text` begins with.
std::optional<ElementSpan> find_child_element(std::string_view text, std::string_view name);

// The start tag (through its first ">") of that child, as a slice of `text`.
std::optional<std::string_view> find_child_start_tag(std::string_view text, std::string_view name);

// Offset of the next sibling start tag named `name` at or after `from`.
std::optional<std::size_t> find_child_from(std::string_view text, std::size_t from, std::string_view name);

// The direct children of the element that `text` begins with, in document order;
// comments and processing instructions are skipped.
std::vector<ChildElement> child_elements(std::string_view text);

// The value of attribute `name` as written (entities not decoded), a slice of `text`.
std::optional<std::string_view> attribute_value(std::string_view text, std::string_view name);

// The raw w:val of child `name`'s start tag.
std::optional<std::string_view> child_val(std::string_view text, std::string_view name);

// An on/off child: absent when missing, off only for w:val "0", "off" or "false".
std::optional<bool> child_on_off(std::string_view text, std::string_view name);

// The character content of an element with entities decoded in one pass; a
// reference that does not decode is left out.
std::string inner_text_unescaped(std::string_view text);

// Escapes character data. Characters XML 1.0 forbids are dropped, and a carriage
// return is written as a character reference so that it survives a re-read.
std::string escape_xml_text(std::string_view text);

// Escapes a double-quoted attribute value: "&", the double quote, "<" and ">".
// Tab, line feed and carriage return become character references (a reader would
// otherwise fold them into blanks); characters XML 1.0 forbids are dropped.
std::string escape_xml_attribute(std::string_view text);

// The text without its first direct child named `name`.
std::string remove_child_element(std::string_view text, std::string_view name);

// Replaces, inserts or removes (no `new_child`) one child of a property container at
// its place in schema order. An empty result means the container is gone.
std::string set_property_child(std::string_view container, std::string_view container_name, std::string_view child_name,
                               std::optional<std::string_view> new_child, OrderTable order);

// Changes attributes of one child of a property container; a child left without
// attributes is removed.
std::string set_property_child_attributes(std::string_view container, std::string_view container_name,
                                          std::string_view child_name, std::span<const AttributeChange> changes,
                                          OrderTable order);

// Exactly six hexadecimal digits, returned in upper case.
std::optional<std::string> parse_hex_colour(std::string_view text);

// Like parse_hex_colour after trimming white space and leading "#" characters.
std::optional<std::string> normalize_hex_colour(std::string_view text);

}  // namespace docx
