/*
 * Makes the file names of AutoRecover copies and turns such a name back into a document name. A
 * copy's name is a cleaned and shortened stem followed by a tail holding the run's mark and the
 * document's id; the way back cuts at that tail.
 */
#include "voru/commands/documents/recovered_copy_name.hpp"

#include "docx/xml/utf8.hpp"

#include <chrono>
#include <unistd.h>

namespace voru {

namespace {

constexpr std::string_view kTailStart = " (AutoRecover ";
constexpr std::string_view kTailEnd = ").docx";
constexpr std::size_t kLongestFileName = 255;  // bytes, on the usual file systems

// The display name as a file stem (see autorecover_copy_name), at most `limit` bytes
// and cut only between characters.
std::string copy_stem(std::string_view display_name, std::size_t limit) {
    std::string stem;
    for (const char c : file_stem(display_name)) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte is compared as unsigned, so the bytes of a multi-byte character, all 0x80 or
        // above, are kept.
        if (byte < 0x20 || byte == 0x7F) continue;
        stem += c == '/' || c == ':' || c == '\\' ? '-' : c;
    }
    if (stem.size() > limit) {
        // stem[cut] is the first byte to go. While it continues a character the cut moves back to
        // that character's first byte: two "é" (four bytes) under a limit of 3 are cut to 2.
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return stem.empty() ? "Document1" : stem;
}

}  // namespace

std::string file_stem(std::string_view display_name) {
    constexpr std::string_view kDocx = ".docx";
    while (display_name.ends_with(kDocx)) display_name.remove_suffix(kDocx.size());
    return std::string(display_name);
}

std::string autorecover_file_name(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::string stem;
    if (name == ".." || name == ".") {
        stem = name;
    } else {
        const std::size_t dot = name.rfind('.');
        // A dot in first place starts a hidden file's name and no extension, so ".hidden" stays
        // whole.
        stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    }
    if (stem.empty() || docx::find_invalid_utf8(stem)) stem = "Document1";
    // The first tail is the one found, so a copy of a copy loses both tails.
    if (const std::size_t tail = stem.find(" (AutoRecover"); tail != std::string::npos) stem.resize(tail);
    return stem + ".docx";
}

const std::string& autorecover_run_mark() {
    // Made once and kept, so the copies of one run share the same mark.
    static const std::string mark = [] {
        const auto started = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        return std::to_string(started.count()) + "-" + std::to_string(getpid());
    }();
    return mark;
}

std::string autorecover_copy_name(std::string_view display_name, std::string_view run, std::uint64_t document_id) {
    std::string tail(kTailStart);
    tail += run;
    tail += "-" + std::to_string(document_id);
    tail += kTailEnd;
    // The sizes are unsigned: without the test, a tail longer than the limit would wrap round to a
    // huge room.
    const std::size_t room = tail.size() < kLongestFileName ? kLongestFileName - tail.size() : 0;
    return copy_stem(display_name, room) + tail;
}

bool is_autorecover_copy_name(std::string_view name) {
    return name.ends_with(kTailEnd) && name.find(kTailStart) != std::string_view::npos;
}

}  // namespace voru
