#include "voru/mailmerge/recipient_list.hpp"

#include "docx/merge/recipients.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/mailmerge/merge_preview.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace voru {

namespace {

// Far beyond any list a letter is merged with; a larger file is no list.
constexpr std::size_t kLargestListBytes = std::size_t{64} << 20;

// Why the bytes are no list text; none when they are.
std::optional<std::string> unreadable_reason(std::string_view text) {
    if (text.size() > kLargestListBytes) return "It is larger than 64 MB.";
    if (text.find('\0') != std::string_view::npos) return "It holds binary data, not text.";
    if (const auto error = docx::find_invalid_utf8(text))
        return "It is not UTF-8 text (" + docx::describe_utf8_error(*error) + ").";
    return std::nullopt;
}

}  // namespace

void set_recipients_from_text(Editor& editor, std::string_view text) {
    auto read = docx::read_recipients(text);
    if (!read) {
        editor.set_status(std::move(read.error()));
        return;
    }
    editor.set_status(std::to_string(read->rows.size()) + " recipients.");
    editor.use_recipients(std::move(*read));
    // A preview that is on shows the new list's first row at once.
    show_preview_row(editor, 0);
}

void set_recipients_from_file(Editor& editor, std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const auto reason = unreadable_reason(text)) {
        editor.set_status("That file could not be read. " + *reason);
        return;
    }
    set_recipients_from_text(editor, text);
}

}  // namespace voru
