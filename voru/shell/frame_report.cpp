#include "voru/shell/frame_report.hpp"

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace voru {

FrameReport::FrameReport(const GetEnv& getenv) {
    const std::optional<std::string> path = getenv ? getenv("VORLAN_VORU_FRAME_REPORT") : std::nullopt;
    // Never created: only a file the caller made for it receives the report.
    if (path && !path->empty()) fd_ = open(path->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

FrameReport::~FrameReport() {
    if (fd_ >= 0) close(fd_);
}

void FrameReport::shown(std::uint64_t revision) const {
    if (fd_ < 0) return;
    const std::string line = "shown " + std::to_string(revision) + "\n";
    // A reader that went away or a full pipe only loses the line.
    [[maybe_unused]] const ssize_t written = write(fd_, line.data(), line.size());
}

}  // namespace voru
