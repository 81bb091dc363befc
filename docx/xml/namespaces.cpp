/*
 * Builds the xmlns attributes for a start tag, each with a leading blank and its uri written
 * without escaping.
 */
#include "docx/xml/namespaces.hpp"

namespace docx {

std::string namespace_declarations(std::initializer_list<NamespaceBinding> bindings) {
    std::string out;
    for (const NamespaceBinding& binding : bindings) {
        out.append(" xmlns");
        if (!binding.prefix.empty()) out.append(":").append(binding.prefix);
        out.append("=\"").append(binding.uri).append("\"");
    }
    return out;
}

}  // namespace docx
