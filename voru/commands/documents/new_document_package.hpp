#pragma once
// A new document's package built around generated body markup (envelopes, labels).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

// The bytes of the blank document with `body_xml` followed by `section_properties_xml`
// as its body, paired with `file_name`; none when the markup does not parse or the
// package cannot be written.
std::optional<std::pair<std::vector<std::uint8_t>, std::string>> build_document_package(
    std::string_view body_xml, std::string_view section_properties_xml, std::string file_name);

}  // namespace voru
