#pragma once
// Opening a legacy .doc: the outside office converter turns it into a .docx in a private
// folder of its own, which is gone again when the conversion ends.

#include "voru/editor/text/text_utilities.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace voru {

// The converter program, and how long one conversion may take before it is stopped.
struct DocConverter {
    std::function<std::optional<std::filesystem::path>()> find = find_soffice;
    std::chrono::milliseconds time_limit{120'000};
};

inline constexpr const char* kNoConverterMessage =
    "Opening a .doc needs LibreOffice on this computer. Install it, or save the file as .docx in Voru.";
inline constexpr const char* kConversionFailedMessage =
    "This .doc could not be converted. Open it in another word processor and save it as .docx.";

// Whether the path names a legacy .doc: the text after the last "." of its file name is
// "doc" in any ASCII case (a name whose only dot comes first has no extension).
bool is_legacy_doc(const std::filesystem::path& path);

// The name a converted .doc opens under: "{stem}.docx", or "Document1.docx" without a stem.
std::string converted_document_name(const std::filesystem::path& path);

// The bytes of the .docx converted from the .doc at `path`, or the reason it could not be
// converted (a sentence for the user).
std::expected<std::vector<std::uint8_t>, std::string> convert_legacy_doc(const std::filesystem::path& path,
                                                                         const DocConverter& converter);

}  // namespace voru
