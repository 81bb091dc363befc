/*
 * Reads through POSIX calls in blocks of up to 64 KiB until end of file, closing the descriptor
 * before it returns the bytes or the system's message.
 */
#include "voru/shell/app/read_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace voru {

std::expected<std::vector<std::uint8_t>, std::string> read_file(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::unexpected(std::system_category().message(errno));
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    // The size is only a hint that saves reallocations; the loop reads to the end even when the
    // file reports 0 or grows meanwhile.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Kept first, since close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return std::unexpected(std::system_category().message(error));
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return bytes;
}

}  // namespace voru
