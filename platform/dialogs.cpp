/*
 * Shows each dialog by running zenity as a child process and reading its exit code and output. The
 * public methods build the arguments, run() waits for the child while keeping the caller's window
 * alive, and chosen_path or ask turns the result into a reply. A missing program, a failed start
 * and a cancelled dialog all give none. ScriptedDialogs starts no process: it records each request
 * in `shown` and takes the next of `replies`, which must be queued in the order the dialogs will
 * appear.
 */
#include "platform/dialogs.hpp"

#include "platform/process.hpp"

#include <cassert>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// "--file-filter=Name | *.a *.b", zenity's form of a filter.
std::string filter_argument(const FileFilter& filter) {
    // A filter named "Images" with the extensions png and jpg becomes "--file-filter=Images |
    // *.png *.jpg".
    std::string argument = "--file-filter=" + filter.name + " |";
    for (const std::string& extension : filter.extensions) argument += " *." + extension;
    return argument;
}

// The name without folder separators and control characters, so that it proposes one
// file in the folder and nothing else.
std::string plain_file_name(std::string_view name) {
    std::string plain;
    for (const char c : name) {
        // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative and would fall
        // below 0x20; the cast keeps them in the name.
        const auto byte = static_cast<unsigned char>(c);
        if (c != '/' && byte >= 0x20 && byte != 0x7F) plain.push_back(c);
    }
    return plain;
}

std::string without_final_newline(std::string text) {
    // Removes the one newline zenity puts after its answer and no more, so a newline that belongs
    // to a file name survives.
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

class ZenityDialogs final : public Dialogs {
public:
    explicit ZenityDialogs(std::filesystem::path program) : program_(std::move(program)) {}

    bool available() const override { return !program_.empty(); }

    std::optional<std::filesystem::path> open_file(const FileFilter& filter, const std::string& title = {}) override {
        std::vector<std::string> arguments = {"zenity", "--file-selection", filter_argument(filter)};
        if (!title.empty()) arguments.push_back("--title=" + title);
        return chosen_path(arguments);
    }

    std::optional<std::filesystem::path> save_file(const FileFilter& filter, const SaveProposal& proposal) override {
        const std::filesystem::path name = plain_file_name(proposal.file_name);
        // With the folder /docs, the name "a/b.pdf" proposes /docs/ab.pdf. An empty name leaves
        // "/docs/", the folder alone; without a folder the bare name is passed.
        const std::filesystem::path proposed = proposal.folder ? *proposal.folder / name : name;
        return chosen_path({"zenity", "--file-selection", "--save", "--confirm-overwrite", filter_argument(filter),
                            "--filename=" + proposed.string()});
    }

    // The first button is zenity's OK button, the last its Cancel button and those
    // between extra buttons, which zenity names on its output. Its Cancel button and
    // closing the box look the same, so both give none.
    std::optional<std::string> ask(const std::string& title, const std::string& text,
                                   std::span<const std::string> buttons) override {
        // The labels come from the first and last button, and `size() - 2` below would wrap around
        // for fewer than two. Save, Discard and Cancel make Discard the single extra button; two
        // buttons make none.
        assert(buttons.size() >= 2);
        std::vector<std::string> arguments = {"zenity",
                                              "--question",
                                              "--no-markup",
                                              "--title=" + title,
                                              "--text=" + text,
                                              "--ok-label=" + buttons.front(),
                                              "--cancel-label=" + buttons.back()};
        for (const std::string& extra : buttons.subspan(1, buttons.size() - 2))
            arguments.push_back("--extra-button=" + extra);
        const std::optional<ChildExit> exit = run(arguments);
        if (!exit) return std::nullopt;
        // Exit code 0 means the OK button. Extra buttons and Cancel both exit with another code,
        // so only the printed label can tell them apart.
        if (exit->code == 0) return buttons.front();
        const std::string pressed = without_final_newline(exit->output);
        // Output that matches no extra label is treated as a cancel, so the caller gets back only
        // labels it passed in.
        for (const std::string& extra : buttons.subspan(1, buttons.size() - 2))
            if (pressed == extra) return extra;
        return std::nullopt;
    }

private:
    std::optional<ChildExit> run(const std::vector<std::string>& arguments) {
        if (program_.empty()) return std::nullopt;
        auto child = ChildProcess::start_collecting_output(program_, arguments);
        if (!child) return std::nullopt;
        constexpr std::chrono::milliseconds kKeepAliveStep{100};
        for (;;) {
            // Each wait lasts at most 100 ms and its deadline is computed afresh, so
            // `while_waiting` runs up to about ten times a second, on the calling thread. There is
            // no overall time limit: the user may take as long as they like.
            if (std::optional<ChildExit> exit = child->wait_for_exit(std::chrono::steady_clock::now() + kKeepAliveStep))
                return exit;
            if (while_waiting) while_waiting();
        }
    }

    std::optional<std::filesystem::path> chosen_path(const std::vector<std::string>& arguments) {
        const std::optional<ChildExit> exit = run(arguments);
        // An exit code other than 0 is a cancel or a failure, and any output is then ignored.
        if (!exit || exit->code != 0) return std::nullopt;
        std::string path = without_final_newline(exit->output);
        if (path.empty()) return std::nullopt;
        return std::filesystem::path(std::move(path));
    }

    std::filesystem::path program_;
};

}  // namespace

std::unique_ptr<Dialogs> zenity_dialogs(std::filesystem::path program) {
    return std::make_unique<ZenityDialogs>(std::move(program));
}

std::unique_ptr<Dialogs> system_dialogs() {
    const char* path = std::getenv("PATH");
    // getenv gives null when PATH is unset, which must not reach a string parameter. When zenity
    // is not found the empty path makes available() false and run() return none.
    return zenity_dialogs(find_on_path("zenity", path ? path : "").value_or(std::filesystem::path()));
}

// A queued none and an exhausted script look the same to the caller; the first stands for a dialog
// the test cancels.
std::optional<std::string> ScriptedDialogs::next_reply() {
    if (replies.empty()) return std::nullopt;
    std::optional<std::string> reply = std::move(replies.front());
    replies.pop_front();
    return reply;
}

std::optional<std::filesystem::path> ScriptedDialogs::open_file(const FileFilter& filter, const std::string& title) {
    shown.push_back({.kind = "open", .filter = filter, .title = title});
    // Recorded before the reply is taken, so a dialog shows up in `shown` even when the script has
    // run out. The text of the reply is converted to a path on return.
    return next_reply();
}

std::optional<std::filesystem::path> ScriptedDialogs::save_file(const FileFilter& filter,
                                                                const SaveProposal& proposal) {
    shown.push_back({.kind = "save", .filter = filter, .proposal = proposal});
    return next_reply();
}

std::optional<std::string> ScriptedDialogs::ask(const std::string& title, const std::string& text,
                                                std::span<const std::string> buttons) {
    // The labels are copied because the span only borrows them from the caller. The reply is not
    // compared with them, so a test must queue a label that was really offered.
    shown.push_back({.kind = "ask", .title = title, .text = text, .buttons = {buttons.begin(), buttons.end()}});
    return next_reply();
}

}  // namespace platform
