#include "voru/shell/app/legacy_conversion.hpp"

#include "docx/package/files.hpp"
#include "docx/xml/ascii_case.hpp"
#include "platform/process.hpp"
#include "voru/shell/app/read_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace voru {

namespace {

// A folder of our own in the system's temporary folder (mode 0700, never one that was
// there before), deleted with its contents when the conversion is done; links in it are
// removed, not followed.
class WorkingFolder {
public:
    static std::expected<WorkingFolder, std::string> make() {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        if (error) return std::unexpected(error.message());
        std::string pattern = (temporary / "vorlan-word-doc-XXXXXX").native();
        if (::mkdtemp(pattern.data()) == nullptr) return std::unexpected(std::system_category().message(errno));
        return WorkingFolder(std::move(pattern));
    }

    WorkingFolder(WorkingFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    WorkingFolder& operator=(WorkingFolder&&) = delete;
    ~WorkingFolder() { remove(); }

    const std::filesystem::path& path() const { return path_; }

    void remove() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        path_.clear();
    }

private:
    explicit WorkingFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

// A file URL for an absolute path, every byte other than unreserved ones and "/"
// percent-encoded.
std::string file_url(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path.native()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url.push_back(c);
        } else {
            url.push_back('%');
            url.push_back(kHex[byte >> 4]);
            url.push_back(kHex[byte & 15]);
        }
    }
    return url;
}

// Runs the converter to its end within the time limit; whether it exited with 0. One
// that runs too long is stopped with everything it started.
bool run_converter(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   std::chrono::milliseconds time_limit) {
    auto child = platform::ChildProcess::start_collecting_output(program, arguments);
    if (!child) return false;
    const std::optional<platform::ChildExit> exit = child->wait_for_exit(std::chrono::steady_clock::now() + time_limit);
    if (!exit) {
        child->terminate();
        return false;
    }
    return exit->code == 0;
}

// Why a conversion failed: the converter may have gone meanwhile.
std::string failure_reason(const DocConverter& converter) {
    return converter.find() ? kConversionFailedMessage : kNoConverterMessage;
}

}  // namespace

bool is_legacy_doc(const std::filesystem::path& path) {
    const std::string extension = path.filename().extension().native();
    return docx::equal_ignoring_ascii_case(extension, ".doc");
}

std::string converted_document_name(const std::filesystem::path& path) {
    const std::filesystem::path stem = path.filename().stem();
    return stem.empty() ? "Document1.docx" : docx::file_name_string(stem) + ".docx";
}

std::expected<std::vector<std::uint8_t>, std::string> convert_legacy_doc(const std::filesystem::path& path,
                                                                         const DocConverter& converter) {
    std::expected<WorkingFolder, std::string> folder = WorkingFolder::make();
    if (!folder) return std::unexpected(folder.error());
    // The converter names its output after the .doc's stem.
    const std::string stem = path.filename().stem().native();
    const std::filesystem::path output = folder->path() / ((stem.empty() ? std::string("Document") : stem) + ".docx");

    const std::optional<std::filesystem::path> program = converter.find();
    if (!program) return std::unexpected(kNoConverterMessage);
    // The .doc path made absolute can never read as an option; the converter keeps its
    // profile in the working folder, so that it neither waits on nor changes the user's.
    std::error_code error;
    const std::filesystem::path source = std::filesystem::absolute(path, error);
    const std::vector<std::string> arguments = {program->native(),
                                                "-env:UserInstallation=" + file_url(folder->path() / "profile"),
                                                "--headless",
                                                "--convert-to",
                                                "docx",
                                                "--outdir",
                                                folder->path().native(),
                                                source.native()};
    std::expected<std::vector<std::uint8_t>, std::string> bytes =
        !error && run_converter(*program, arguments, converter.time_limit)
            ? read_file(output)
            : std::expected<std::vector<std::uint8_t>, std::string>(std::unexpect);
    folder->remove();
    if (!bytes) return std::unexpected(failure_reason(converter));
    return bytes;
}

}  // namespace voru
