#pragma once
// Handing files to other programs of the desktop: the default application for a file or
// a web address, and the mail program for a new message with the file attached. Each file goes as one
// argument of the program, never through a shell. Tests record the calls instead.

#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens the file in the desktop's default application for it, without waiting for it.
    virtual std::expected<void, std::string> open_file(const std::filesystem::path& file) = 0;
    // Opens the web address in the desktop's default browser, without waiting for it;
    // fails when no handler could be started.
    virtual std::expected<void, std::string> open_url(const std::string& url) = 0;
    // Starts a new mail message with the file attached, waiting (a bounded time) for the
    // mail program to take it; fails when it cannot be started, fails or does not answer.
    virtual std::expected<void, std::string> mail_file(const std::filesystem::path& file) = 0;
};

// xdg-open and xdg-email, found in the folders of PATH.
std::unique_ptr<Launcher> system_launcher();

// A launcher that records each call (its kind, "open", "url" or "mail", and the file or
// address) and succeeds unless told to fail.
class ScriptedLauncher final : public Launcher {
public:
    struct Call {
        std::string kind;
        std::filesystem::path file;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    bool fail = false;

    std::expected<void, std::string> open_file(const std::filesystem::path& file) override;
    std::expected<void, std::string> open_url(const std::string& url) override;
    std::expected<void, std::string> mail_file(const std::filesystem::path& file) override;
};

}  // namespace platform
