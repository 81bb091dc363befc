/*
 * Builds the name from the path's last part alone, without touching the disk.
 */
#include "voru/shell/recovered_copy_name.hpp"

#include "docx/xml/utf8.hpp"

namespace voru {

std::string autorecover_file_name(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::string stem;
    if (name == ".." || name == ".") {
        stem = name;
    } else {
        // A leading dot doesn't start an extension: ".notes" stays whole and gives ".notes.docx",
        // while "a.b.txt" loses only ".txt".
        const std::size_t dot = name.rfind('.');
        stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    }
    if (stem.empty() || docx::find_invalid_utf8(stem)) stem = "Document1";
    if (const std::size_t tail = stem.find(" (AutoRecover"); tail != std::string::npos) stem.resize(tail);
    return stem + ".docx";
}

}  // namespace voru
