// Read aloud: the text goes to the speech program through its standard input only
// (never as arguments, so no text can turn into an option), from a helper thread, so
// that a long text never holds up a frame.

#include "docx/body/block_text.hpp"
#include "docx/body/run.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/editor.hpp"

#include <algorithm>
#include <array>

namespace voru {

namespace {

std::string text_to_speak(const Editor& editor) {
    std::string text = editor.selected_text();
    if (docx::trim_white_space(text).empty()) {
        text.clear();
        const auto& blocks = editor.document().body.blocks;
        if (!blocks.empty()) {
            const std::size_t first = std::min(caret_top_block(editor), blocks.size() - 1);
            for (std::size_t block = first; block < blocks.size(); ++block) {
                if (block > first) text.push_back('\n');
                text += docx::shown_text(*blocks[block]);
            }
        }
    }
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t object = text.find(docx::kObjectReplacement, at);
        kept.append(text, at, object == std::string::npos ? std::string::npos : object - at);
        if (object == std::string::npos) break;
        at = object + docx::kObjectReplacement.size();
    }
    return kept;
}

}  // namespace

void Editor::set_speech_program(std::string program) { speech_program_ = std::move(program); }

void Editor::toggle_read_aloud() {
    if (read_aloud_child_) {
        read_aloud_child_.reset();  // ends, closes and reaps it
        return;
    }
    std::string text = text_to_speak(*this);
    if (docx::trim_white_space(text).empty()) return;
    static const std::array<std::string, 2> arguments = {"espeak-ng", "--stdin"};
    auto child = platform::ChildProcess::start(speech_program_, arguments);
    if (!child) {
        status_message_ = "Read aloud is not available on this computer.";
        return;
    }
    child->write_input(std::move(text));
    read_aloud_child_ = std::move(*child);
}

bool Editor::poll_read_aloud() {
    if (read_aloud_child_ && !read_aloud_child_->running()) read_aloud_child_.reset();
    return read_aloud_child_.has_value();
}

}  // namespace voru
