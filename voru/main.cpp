// The program vorlan-voru: everything it does starts in voru/shell.

#include "platform/credential_store.hpp"
#include "voru/shell/startup.hpp"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A closed standard output makes writes fail with an error the program reports,
    // instead of a signal that ends it.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv, argv + argc);
    const std::unique_ptr<platform::CredentialStore> store = platform::system_credential_store();
    const voru::ProgramServices services{
        .account =
            {
                .getenv = [](const char* name) -> std::optional<std::string> {
                    const char* value = std::getenv(name);
                    return value ? std::optional<std::string>(value) : std::nullopt;
                },
                .store = store.get(),
                .start_refresh = {},
            },
        .page_texts = voru::page_texts,
    };
    return voru::run_program(args, services);
}
