#pragma once
// For programs that drive the window and wait for it: when VORLAN_VORU_FRAME_REPORT names
// a file that exists (a pipe, say), one line is written to it for every frame shown,
// "shown R", R the revision of the open document (0 without one). A key typed has
// become visible once a line shows a later revision.

#include "voru/shell/account_handoff.hpp"

#include <cstdint>

namespace voru {

class FrameReport {
public:
    explicit FrameReport(const GetEnv& getenv);
    ~FrameReport();
    FrameReport(const FrameReport&) = delete;
    FrameReport& operator=(const FrameReport&) = delete;

    void shown(std::uint64_t revision) const;

private:
    int fd_ = -1;  // none when nothing asked for the report
};

}  // namespace voru
