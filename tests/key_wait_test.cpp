// The key wait on a pseudo-terminal of 80 x 25, as the programs read their
// terminal: a key whose bytes come in two reads is still one key.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __APPLE__
#include <util.h>
#else
#include <pty.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "keys.h"
#include "terminal.h"

namespace {

// Bytes the terminal has sent that the program has not read yet.
int unread_bytes(int terminal_fd) {
    int count = 0;
    return ioctl(terminal_fd, FIONREAD, &count) == 0 ? count : -1;
}

TEST(KeyWait, ASequenceSplitAcrossTwoReadsIsOneKey) {
    if (std::system("infocmp xterm > /dev/null 2>&1") != 0) GTEST_SKIP() << "no terminfo description of xterm";
    setenv("TERM", "xterm", 1);
    int master = -1, slave = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    FILE* input = fdopen(slave, "r");
    FILE* output = fdopen(dup(slave), "w");
    ASSERT_TRUE(input && output);
    start_terminal(input, output);

    // The down key, ESC [ B, its ESC read alone: the rest is written only
    // once the key wait has taken the ESC.
    ASSERT_EQ(write(master, "\x1b", 1), 1);
    std::thread rest([&] {
        while (unread_bytes(slave) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        (void)!write(master, "[B", 2);
    });
    int key = read_terminal_key();
    rest.join();
    EXPECT_EQ(key, EXTENDED_KEY + SCAN_DOWN);

    finish_terminal();
    EXPECT_EQ(std::fclose(input), 0);
    EXPECT_EQ(std::fclose(output), 0);
    close(master);
}

}  // namespace
