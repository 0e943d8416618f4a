/*
 * Checks that text written to stderr is held back and split into lines, by nesting one capture
 * inside another.
 */
#include "platform/audio/StderrCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

using engine::StderrCapture;

TEST(StderrCapture, HoldsWhatLibrariesPrintAndPutsStderrBack) {
    StderrCapture outer; // sees what reaches "stderr" once the inner capture is over
    {
        StderrCapture inner;
        std::fprintf(stderr, "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n");
        // Written straight to the descriptor, bypassing stdio, so a capture that only redirected
        // the `stderr` stream would miss it. The - 1 leaves out the terminating zero.
        const char raw[] = "ALSA lib pcm.c:2664:(snd_pcm_open_noupdate) Unknown PCM default\n";
        ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
        std::fprintf(stderr, "no newline at the end");
        EXPECT_EQ(inner.lines(),
                  (std::vector<std::string>{"ALSA lib confmisc.c:855:(parse_card) cannot find card '0'",
                                            "ALSA lib pcm.c:2664:(snd_pcm_open_noupdate) Unknown PCM default",
                                            "no newline at the end"}));
        // `inner` is still in scope here: it was the lines() call that ended its capture, so this
        // text goes to `outer`.
        std::fprintf(stderr, "after the capture ended\n");
    }
    EXPECT_EQ(outer.lines(), std::vector<std::string>{"after the capture ended"});
}

} // namespace
