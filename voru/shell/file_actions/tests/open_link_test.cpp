// Opening a link: only web and mail addresses reach the desktop, each as one argument.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

// Runs whole frames on one test app with a document open and checks what a queued OpenLink makes
// the scripted launcher record. Each row queues one target, draws one frame and compares the full
// call list, so a refused target must leave it empty. Finally the launcher is made to fail, which
// must show as the error message.
TEST(OpenLink, OnlyWebAndMailAddressesReachTheLauncher) {
    test::Frames frames;
    frames.app.editor.emplace(test::editor_of(test::para("text")));
    const struct {
        std::string_view target;
        bool opens;
    } cases[] = {
        {"https://example.org/a b?c=\"d\";e", true},
        {"HTTP://example.org", true},
        {"mailto:jane@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"tel:0123", false},
        {"https://", false},
        {"--help https://example.org", false},
        {"x-scheme-handler://run", false},
    };
    for (const auto& c : cases) {
        // The rows share one launcher, so without this a row would also see the calls of earlier
        // rows.
        frames.launcher->calls.clear();
        frames.app.requests.push(OpenLink{std::string(c.target)});
        frames.frame();
        const std::vector<platform::ScriptedLauncher::Call> expected =
            c.opens ? std::vector<platform::ScriptedLauncher::Call>{{"url", std::string(c.target)}}
                    : std::vector<platform::ScriptedLauncher::Call>{};
        EXPECT_EQ(frames.launcher->calls, expected) << c.target;
    }
    frames.launcher->fail = true;
    frames.app.requests.push(OpenLink{"https://example.org"});
    frames.frame();
    EXPECT_EQ(frames.app.error_message, "That link could not be opened.");
}

}  // namespace
}  // namespace voru
