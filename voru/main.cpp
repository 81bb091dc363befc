// The program vorlan-voru: everything it does starts in voru/shell.

#include "desktopauth/token_refresh.hpp"
#include "platform/credential_store.hpp"
#include "voru/shell/startup.hpp"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    // A closed standard output makes writes fail with an error the program reports,
    // instead of a signal that ends it.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv, argv + argc);
    // Never destroyed: a refresh thread still running at exit may use it. Held by a static
    // pointer, so that it stays reachable to the end.
    static platform::CredentialStore* const store = platform::system_credential_store().release();
    const voru::ProgramServices services{
        .account =
            {
                .getenv = [](const char* name) -> std::optional<std::string> {
                    const char* value = std::getenv(name);
                    return value ? std::optional<std::string>(value) : std::nullopt;
                },
                .store = store,
                .start_refresh =
                    [](desktopauth::AccountSender sender, std::string server, std::string refresh_token) {
                        desktopauth::start_refresh_session(std::move(sender), std::move(server),
                                                           std::move(refresh_token), store);
                    },
            },
        .page_texts = voru::page_texts,
    };
    return voru::run_program(args, services);
}
