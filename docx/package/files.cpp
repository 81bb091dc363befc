#include "docx/package/files.hpp"

#include "docx/xml/ascii_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace docx {

namespace {

// Owns a file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int get() const { return fd_; }
    // Closes now, so that a late write error (a full network disk) is seen.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// Removes the temporary file unless the save went through.
class TemporaryFile {
public:
    TemporaryFile(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}
    ~TemporaryFile() {
        if (!kept_) ::unlinkat(folder_, name_.c_str(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& name() const { return name_; }
    void keep() { kept_ = true; }

private:
    int folder_;
    std::string name_;
    bool kept_ = false;
};

std::string failure(const std::filesystem::path& path, std::string_view reason) {
    return "Could not save " + file_name_string(path) + ": " + std::string(reason) + ".";
}

std::string failure(const std::filesystem::path& path, int error) {
    return failure(path, std::generic_category().message(error));
}

std::string random_suffix() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device device;
    std::uint32_t value = device();
    std::string suffix = ".";
    for (int i = 0; i < 8; ++i, value >>= 4) suffix += digits[value & 15];
    return suffix;
}

// Creates the temporary file, never through a link and never reusing a file that is
// already there: a leftover (or something planted) makes way for a unique name.
std::expected<std::pair<FileDescriptor, std::string>, int> create_temporary(int folder, const std::string& base) {
    std::string name = base;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return std::pair{FileDescriptor(fd), std::move(name)};
        if (errno != EEXIST) return std::unexpected(errno);
        name = base + random_suffix();
    }
    return std::unexpected(EEXIST);
}

// Writes every byte, a chunk at a time; the error is the system's reason.
std::expected<void, std::string> write_all(const FileDescriptor& file, std::span<const std::uint8_t> bytes,
                                           WriteCall write_call) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - written, std::size_t{1} << 30);
        const ssize_t n = write_call(file.get(), bytes.data() + written, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::unexpected(std::generic_category().message(errno));
        if (n == 0) return std::unexpected("nothing more could be written");
        written += static_cast<std::size_t>(n);
    }
    return {};
}

std::string replace_invalid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (const auto error = find_invalid_utf8(text)) {
        out.append(text.substr(0, error->index));
        out.append("\xEF\xBF\xBD");
        text.remove_prefix(error->index + error->length);
    }
    out.append(text);
    return out;
}

bool is_plain_name(const std::filesystem::path& name) { return !name.empty() && name != "." && name != ".."; }

// The file a path names once symbolic links are followed, so that saving through a
// link replaces the file it points to and leaves the link as it is. A link to nothing
// yet gives the path the new file is made at.
std::expected<std::filesystem::path, int> follow_links(const std::filesystem::path& path) {
    constexpr int max_links = 40;  // as many as the system follows in one path
    std::filesystem::path current = path;
    for (int links = 0; links < max_links; ++links) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) return std::unexpected(error.value());
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return std::unexpected(ELOOP);
}

// Whether nobody may write to the file: it is kept as it is rather than replaced
// behind its owner's back.
bool is_read_only(int folder, const std::string& name, const struct stat& status) {
    if ((status.st_mode & 0222) == 0) return true;
    return ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// A temporary file that an earlier save left behind when it was stopped mid-write:
// removed when it is a plain file of this user's, never followed when it is a link.
void remove_leftover(int folder, const std::string& name) {
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == ::geteuid())
        ::unlinkat(folder, name.c_str(), 0);
}

}  // namespace

std::expected<void, std::string> write_file_atomically(const std::filesystem::path& path,
                                                       std::span<const std::uint8_t> bytes) {
    return write_file_atomically(path, bytes, ::write);
}

std::expected<void, std::string> write_file_atomically(const std::filesystem::path& path,
                                                       std::span<const std::uint8_t> bytes, WriteCall write_call) {
    if (!is_plain_name(path.filename())) return std::unexpected("There is no file name to save to.");
    const auto real_path = follow_links(path);
    if (!real_path) return std::unexpected(failure(path, real_path.error()));
    const std::filesystem::path name = real_path->filename();
    if (!is_plain_name(name)) return std::unexpected(failure(path, "the link does not point to a file"));
    const std::filesystem::path parent = real_path->parent_path();
    const FileDescriptor folder(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return std::unexpected(failure(path, errno));

    struct stat target {};
    const bool exists = ::fstatat(folder.get(), name.c_str(), &target, 0) == 0;
    if (exists && S_ISREG(target.st_mode) && is_read_only(folder.get(), name.native(), target))
        return std::unexpected(failure(path, "the file is read-only"));

    const std::string leftover = "." + name.native() + ".saving";
    auto created = create_temporary(folder.get(), leftover);
    if (!created) return std::unexpected(failure(path, created.error()));
    TemporaryFile temporary(folder.get(), std::move(created->second));
    FileDescriptor file = std::move(created->first);

    // The new file takes the permissions of the one it replaces, so that a private
    // document stays private; set-id bits are not carried over.
    if (exists && ::fchmod(file.get(), target.st_mode & 0777) != 0) return std::unexpected(failure(path, errno));

    if (auto written = write_all(file, bytes, write_call); !written)
        return std::unexpected(failure(path, written.error()));
    if (::fsync(file.get()) != 0 || !file.close()) return std::unexpected(failure(path, errno));
    if (::renameat(folder.get(), temporary.name().c_str(), folder.get(), name.c_str()) != 0)
        return std::unexpected(failure(path, errno));
    temporary.keep();
    if (temporary.name() != leftover) remove_leftover(folder.get(), leftover);
    // The rename is done and the document saved; syncing the folder only makes the new
    // name durable sooner, and some file systems refuse it, so its result is not an error.
    ::fsync(folder.get());
    return {};
}

std::expected<void, std::string> write_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) {
        if (errno == EEXIST) return std::unexpected(std::string(kFileExists));
        return std::unexpected(failure(path, errno));
    }
    auto written = write_all(file, bytes, ::write);
    if (written && !file.close()) written = std::unexpected(std::generic_category().message(errno));
    if (written) return {};
    ::unlink(path.c_str());
    return std::unexpected(failure(path, written.error()));
}

bool is_voru_file(const std::filesystem::path& path) {
    static constexpr std::array<std::string_view, 5> extensions = {"doc", "docx", "docm", "dotx", "dotm"};
    const std::string dotted = path.extension().native();
    if (dotted.empty()) return false;
    const std::string_view extension = std::string_view(dotted).substr(1);
    return std::ranges::any_of(extensions, [&](std::string_view e) { return equal_ignoring_ascii_case(e, extension); });
}

std::string file_name_string(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    return is_plain_name(name) ? replace_invalid_utf8(name.native()) : std::string{};
}

std::string path_string(const std::filesystem::path& path) { return replace_invalid_utf8(path.native()); }

}  // namespace docx
