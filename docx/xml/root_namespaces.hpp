#pragma once
// Declaring namespaces on the root of a part before markup that uses new prefixes is
// added to it, changing nothing else in the text.

#include "docx/xml/namespaces.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The text with the start tag of the first element named `root` declaring every
// binding it does not declare yet (in order, then mc when `ignorable` is not empty)
// and with every prefix of `ignorable` listed in its mc:Ignorable. Declarations are
// recognised after any white space and in either quotes, so none is ever written
// twice; an existing mc:Ignorable keeps its words in order, joined by single spaces.
// White space before the end of the start tag is dropped; the text comes back
// unchanged when there is no such root or its start tag never ends.
std::string ensure_namespaces(std::string_view text, std::string_view root, std::span<const NamespaceBinding> bindings,
                              std::span<const std::string_view> ignorable);

// A prefixed namespace declaration as a start tag holds it, its address decoded.
struct DeclaredNamespace {
    std::string prefix;
    std::string uri;

    bool operator==(const DeclaredNamespace&) const = default;
};

// The prefixed declarations (xmlns:{prefix}) of the start tag of the first element
// named `root`, in order; empty when there is no such root or its start tag never
// ends. The default namespace is left out.
std::vector<DeclaredNamespace> declared_namespaces(std::string_view text, std::string_view root);

// The words of that start tag's mc:Ignorable, in order.
std::vector<std::string> ignorable_prefixes(std::string_view text, std::string_view root);

}  // namespace docx
