#pragma once
// The desktop's modal file dialogs and message boxes. The program shows them through
// zenity when it is installed; tests answer them with scripted replies.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// One file-type filter: its name and the extensions it lets through (without dots).
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

// A save dialog's proposal: the file name and the folder it starts in.
struct SaveProposal {
    std::string file_name;
    std::optional<std::filesystem::path> folder;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Whether the dialogs can be shown at all; without a dialog program each one counts
    // as cancelled, and a question has to be asked some other way.
    virtual bool available() const { return true; }

    // Called every so often while a dialog is up, to keep the window behind it alive.
    std::function<void()> while_waiting;
    // The file the user chose to open; none when the dialog was cancelled. A title, when
    // given, says what the file is for.
    virtual std::optional<std::filesystem::path> open_file(const FileFilter& filter, const std::string& title = {}) = 0;
    // The path the user chose to save to, as the dialog gives it; none when cancelled.
    virtual std::optional<std::filesystem::path> save_file(const FileFilter& filter, const SaveProposal& proposal) = 0;
    // Asks a question with named buttons, the first being the default: the label of the
    // button chosen, none when the box was closed another way.
    virtual std::optional<std::string> ask(const std::string& title, const std::string& text,
                                           std::span<const std::string> buttons) = 0;
};

// The dialogs of the zenity program at `program`; when it is missing or fails, every
// dialog counts as cancelled.
std::unique_ptr<Dialogs> zenity_dialogs(std::filesystem::path program);
// The same with the zenity found in the folders of PATH (none found: every dialog
// counts as cancelled).
std::unique_ptr<Dialogs> system_dialogs();

// Dialogs that answer from a script, for tests: each dialog takes the next reply in
// order (none when the script has run out) and is recorded.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        std::string kind{};  // "open", "save" or "ask"
        FileFilter filter{};
        SaveProposal proposal{};
        std::string title{};
        std::string text{};
        std::vector<std::string> buttons{};
    };

    std::deque<std::optional<std::string>> replies;
    std::vector<Shown> shown;

    std::optional<std::filesystem::path> open_file(const FileFilter& filter, const std::string& title = {}) override;
    std::optional<std::filesystem::path> save_file(const FileFilter& filter, const SaveProposal& proposal) override;
    std::optional<std::string> ask(const std::string& title, const std::string& text,
                                   std::span<const std::string> buttons) override;

private:
    std::optional<std::string> next_reply();
};

}  // namespace platform
