#pragma once
// Which sentence the status bar shows: the newest of its first text (an editing message,
// "Unsaved changes" or the shell's latest message) and the latest error. Two sentences
// side by side would read as one ("Saved" and an error as "Savedx.docx could not be
// opened"), so the bar shows one at a time.

#include <optional>
#include <string>

namespace voru {

struct StatusSentence {
    std::string text;
    bool error = false;
};

class StatusLine {
public:
    // The sentence to show this frame, given the texts as they stand now: an error that
    // appears or changes is the newest until the first text changes to another sentence;
    // a cleared error gives way to the first text, and an older one shows while the first
    // text is empty.
    StatusSentence sentence(const std::string& first_text, const std::optional<std::string>& error);

private:
    std::string first_text_;
    std::optional<std::string> error_;
    bool error_newest_ = false;
};

}  // namespace voru
