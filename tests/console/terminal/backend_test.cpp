// The terminal backend on a pty, with the test as the terminal: it answers the backend's
// queries as a terminal with pixel mouse reports would, then types and moves the mouse.
#include "console/backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/input.h"
#include "console/output.h"
#include "console/terminal/backend_terminal.h"
#include "console/video.h"

namespace {
// The program's side: reports every key word and motion read on the pipe, until 'q'.
[[noreturn]] void program_side(int report) {
  setenv("TERM", "xterm-256color", 1);
  if (!terminal_start()) _exit(2);
  con_set_video_mode(-1);
  char line[64];
  for (;;) {
    mouse_call(3);
    const mouse_registers motion = mouse_call(11);
    if (motion.cx || motion.dx) {
      const int n = std::snprintf(line, sizeof line, "motion %d %d\n", static_cast<int16_t>(motion.cx),
                                  static_cast<int16_t>(motion.dx));
      [[maybe_unused]] const ssize_t w = write(report, line, static_cast<size_t>(n));
    }
    if (kbd_ready()) {
      const uint16_t key = kbd_read();
      const int n = std::snprintf(line, sizeof line, "key %04X\n", key);
      [[maybe_unused]] const ssize_t w = write(report, line, static_cast<size_t>(n));
      if ((key & 0xFF) == 'q') break;
    }
  }
  con_shutdown_backend();
  _exit(0);
}

// Reads the pty until the program has written the text; false after 10 s. Bytes the program
// wrote reach the pty's other side a moment later (more under load), even after it has ended.
bool wait_drawn(int master, std::string& drawn, const char* text) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  char buffer[65536];
  while (drawn.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) drawn.append(buffer, static_cast<size_t>(n));
  }
  return drawn.find(text) != std::string::npos;
}
// Waits on the pty until the program has taken the terminal.
bool wait_taken(int master, std::string& drawn) {
  return wait_drawn(master, drawn, "\x1b[?1049h");
}

// Waits for the child to end, at most the time given; one still running then is killed, so
// that a fault ends the test instead of hanging it. True when it ended by itself.
bool ends_within(pid_t child, int& status, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  pid_t ended = 0;
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (ended == child) return true;
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return false;
}

struct terminal_side {
  int master;
  int report;
  std::string drawn;     // everything the program sent
  std::string reported;  // everything it read

  // Reads both sides for a while (until the program has read the text, if one is given),
  // answering as a terminal does.
  bool run_for(int ms, const char* until = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (until && reported.find(until) != std::string::npos) return true;
      pollfd p[2] = {{master, POLLIN, 0}, {report, POLLIN, 0}};
      if (poll(p, 2, 10) <= 0) continue;
      char buffer[65536];
      if (p[0].revents & POLLIN) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) answer(std::string(buffer, static_cast<size_t>(n)));
      }
      if (p[1].revents & POLLIN) {
        const ssize_t n = read(report, buffer, sizeof buffer);
        if (n > 0) reported.append(buffer, static_cast<size_t>(n));
      }
    }
    return !until || reported.find(until) != std::string::npos;
  }
  void answer(const std::string& bytes) {
    const size_t from = drawn.size() > 16 ? drawn.size() - 16 : 0;
    drawn += bytes;
    const std::string fresh = drawn.substr(from);
    auto asked = [&](const char* query) { return fresh.find(query) != std::string::npos; };
    if (asked("\x1b[16t")) type("\x1b[6;20;10t");       // cells of 10 x 20 pixels
    if (asked("\x1b[?1016$p")) type("\x1b[?1016;2$y");  // pixel reports known, not on yet
    for (size_t at = from; (at = drawn.find("\x1b[5n", at)) != std::string::npos; at += 4) type("\x1b[0n");
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
};
}  // namespace

TEST(TerminalBackend, OnAPtyKeysEscAndPixelMouse) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  int master = -1;
  winsize size{25, 80, 800, 500};
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    program_side(pipe_ends[1]);
  }
  close(pipe_ends[1]);
  terminal_side t{master, pipe_ends[0], "", ""};
  const auto start = std::chrono::steady_clock::now();
  while (t.drawn.find("\x1b[?1016h") == std::string::npos &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    t.run_for(20);
  EXPECT_NE(t.drawn.find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
  EXPECT_NE(t.drawn.find("\x1b[?1006h"), std::string::npos) << "no extended mouse reports";
  EXPECT_NE(t.drawn.find("\x1b[?1016h"), std::string::npos) << "pixel reports not taken up";

  // Two rows down in pixels (20 a row), in one report: two motion reads of one row each.
  t.type("\x1b[<35;100;100M");
  t.run_for(100);
  t.type("\x1b[<35;100;141M");
  EXPECT_TRUE(t.run_for(5000, "motion 0 1\nmotion 0 1\n")) << t.reported;
  t.run_for(100);
  EXPECT_EQ(t.reported.find("motion 0 1\nmotion 0 1\nmotion"), std::string::npos) << t.reported;

  // A lone Esc is a key once its time is up; Ctrl-C and Ctrl-\ are keys; F1 in two pieces.
  t.type("\x1b");
  EXPECT_TRUE(t.run_for(5000, "key 011B\n")) << t.reported;
  t.type("\x03");
  EXPECT_TRUE(t.run_for(5000, "key 2E03\n")) << t.reported;
  t.type("\x1c");
  EXPECT_TRUE(t.run_for(5000, "key 2B1C\n")) << t.reported;
  t.type("\x1bO");
  t.run_for(5);
  t.type("P");
  EXPECT_TRUE(t.run_for(5000, "key 2B1C\nkey 3B00\n")) << t.reported;

  t.type("q");
  t.run_for(5000, "key 1071\n");
  t.run_for(400);  // the restore drains input for a moment
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  wait_drawn(master, t.drawn, "\x1b[?1049l");  // what the program wrote last
  // Given back: mouse reports off before the main screen returns, the cursor shown.
  const size_t off = t.drawn.rfind("\x1b[?1003l"), main = t.drawn.rfind("\x1b[?1049l");
  ASSERT_NE(off, std::string::npos);
  ASSERT_NE(main, std::string::npos);
  EXPECT_LT(off, main);
  EXPECT_NE(t.drawn.find("\x1b[?25h", off), std::string::npos);
  close(master);
  close(pipe_ends[0]);
}

namespace {
// Everything the program side wrote to the pty until it ended, and how it ended.
std::string run_on_pty(void (*program)(), int& status) {
  int master = -1;
  winsize size{25, 80, 0, 0};
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    if (!terminal_start()) _exit(2);
    program();
    _exit(0);
  }
  std::string drawn;
  char buffer[65536];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // the program has ended and the pty is closed
    drawn.append(buffer, static_cast<size_t>(n));
  }
  waitpid(child, &status, 0);
  close(master);
  return drawn;
}

void throws() {
  con_set_video_mode(-1);
  kbd_ready();
  // On a thread of its own, so that no test framework catches it: nobody does.
  std::thread([] { throw std::runtime_error("nobody catches this"); }).join();
}
// A notice written at a place of the screen, left there or set up away before the end.
void notice_left_on_screen() {
  con_set_video_mode(-1);
  out_print("Checking.");
  con_set_position(25, 20);
  out_print("left on the screen");
  con_shutdown_backend();
}
void notice_then_reset() {
  con_set_video_mode(-1);
  out_print("Checking.");
  con_set_position(25, 20);
  out_print("gone with the screen");
  con_set_video_mode(-1);
  out_print("Fatal.");
  con_shutdown_backend();
}
void crashes() {
  con_set_video_mode(-1);
  kbd_ready();
  std::raise(SIGSEGV);
}
}  // namespace

TEST(TerminalBackend, TheShellGetsTheOutputStreamAndOnlyTheNoticesLeftOnTheScreen) {
  int status = 0;
  std::string drawn = run_on_pty(notice_left_on_screen, status);
  std::string shell = drawn.substr(drawn.rfind("\x1b[?1049l") + 1);
  EXPECT_NE(shell.find("Checking.\r\nleft on the screen\r\n"), std::string::npos) << shell;

  drawn = run_on_pty(notice_then_reset, status);
  shell = drawn.substr(drawn.rfind("\x1b[?1049l") + 1);
  EXPECT_NE(shell.find("Checking.\r\nFatal.\r\n"), std::string::npos) << shell;
  EXPECT_EQ(shell.find("gone with the screen"), std::string::npos) << shell;
}

TEST(TerminalBackend, AnUncaughtExceptionOrACrashGivesTheTerminalBack) {
  for (void (*program)() : {throws, crashes}) {
    int status = 0;
    const std::string drawn = run_on_pty(program, status);
    // killed by the signal, or ended by a sanitizer's report of it
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
    const size_t taken = drawn.find("\x1b[?1049h"), off = drawn.rfind("\x1b[?1003l"),
                 back = drawn.rfind("\x1b[?1049l");
    ASSERT_NE(taken, std::string::npos);
    ASSERT_NE(off, std::string::npos) << "mouse reports left on";
    ASSERT_NE(back, std::string::npos) << "alternate screen not left";
    EXPECT_LT(taken, off);
    EXPECT_LT(off, back);
  }
}

namespace {
// A program that draws a new page in every colour as fast as it can until it reads 'q', with a message kept
// for the shell; it quits as the reader does.
[[noreturn]] void draws_until_q() {
  setenv("TERM", "xterm-256color", 1);
  if (!terminal_start()) _exit(2);
  con_set_video_mode(-1);
  out_print("Checking validity of data file. Please Wait.\n");
  for (unsigned frame = 0;; ++frame) {
    for (int i = 0; i < 4000; i += 2) {
      video_ram[i] =
          static_cast<uint8_t>(static_cast<unsigned>('A') + (frame + static_cast<unsigned>(i) / 2) % 26);
      video_ram[i + 1] = static_cast<uint8_t>(frame * 7 + static_cast<unsigned>(i) / 2);
    }
    con_delay_unit();  // shown at once, without resting
    if (kbd_ready() && (kbd_read() & 0xFF) == 'q') break;
  }
  con_shutdown_backend();
  _exit(0);
}

}  // namespace

// Every signal whose default action ends a process: the terminal is given back (mouse reports
// off, then the screen cleared and the main screen back, the modes as found) and the process
// ends by that signal all the same.
TEST(TerminalBackend, EverySignalThatEndsTheProcessGivesTheTerminalBack) {
  const int signals[] = {SIGHUP,   SIGQUIT,      SIGPIPE,   SIGALRM, SIGTERM, SIGUSR1,   SIGUSR2,
                         SIGIO,    SIGPROF,      SIGVTALRM, SIGXCPU, SIGXFSZ, SIGSTKFLT, SIGPWR,
                         SIGRTMIN, SIGRTMIN + 5, SIGRTMAX,  SIGSEGV, SIGABRT};
  struct run {
    int signal_number;
    pid_t child;
    int master;
    int slave;
    termios found;
    std::string drawn;
  };
  std::vector<run> runs;
  for (int signal_number : signals) {  // all at once: each waits for its program to start
    run r{signal_number, -1, -1, -1, {}, ""};
    char name[64];
    winsize size{25, 80, 0, 0};
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    r.child = forkpty(&r.master, name, nullptr, &size);
    ASSERT_GE(r.child, 0);
    if (r.child == 0) {
      char byte;
      close(go[1]);
      if (read(go[0], &byte, 1) != 1) _exit(3);  // the modes as found are read first
      // A shell starts background jobs with the quit signal ignored, and an ignored signal
      // stays ignored: the signal under test starts at its default, wherever the test runs.
      signal(signal_number, SIG_DFL);
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      setenv("TERM", "xterm-kitty", 1);
      if (!terminal_start()) _exit(2);
      con_set_video_mode(-1);
      for (;;) kbd_ready();
    }
    r.slave = open(name, O_RDWR | O_NOCTTY);  // kept open: its modes are read after the end
    ASSERT_GE(r.slave, 0);
    ASSERT_EQ(tcgetattr(r.slave, &r.found), 0);
    close(go[0]);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    runs.push_back(r);
  }
  for (run& r : runs) {
    SCOPED_TRACE(strsignal(r.signal_number));
    ASSERT_TRUE(wait_taken(r.master, r.drawn));
    kill(r.child, r.signal_number);
  }
  for (run& r : runs) {
    SCOPED_TRACE(strsignal(r.signal_number));
    int status = 0;
    ASSERT_TRUE(ends_within(r.child, status, std::chrono::seconds(10))) << "the signal did not end it";
    wait_drawn(r.master, r.drawn, "\x1b[?1049l");  // the hand-back's last sequence, if it came
    if (r.signal_number == SIGSEGV || r.signal_number == SIGABRT) {
      // a sanitizer may report it and exit instead
      EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == r.signal_number) << status;
    }
    const size_t taken = r.drawn.find("\x1b[?1049h"), off = r.drawn.rfind("\x1b[?1003l"),
                 cleared = r.drawn.rfind("\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[?1049l");
    ASSERT_NE(off, std::string::npos) << "mouse reports left on";
    ASSERT_NE(cleared, std::string::npos) << "screen, cursor or alternate screen not given back";
    EXPECT_LT(taken, off);
    EXPECT_LT(off, cleared);
    termios after{};
    ASSERT_EQ(tcgetattr(r.slave, &after), 0);
    EXPECT_EQ(after.c_lflag, r.found.c_lflag);
    EXPECT_EQ(after.c_iflag, r.found.c_iflag);
    EXPECT_EQ(after.c_oflag, r.found.c_oflag);
    close(r.slave);
    close(r.master);
  }
}

// A terminal that stops reading (a hung emulator, a stopped ssh link): the quit still ends the
// program within 3 s, the messages for the shell included.
TEST(TerminalBackend, AQuitEndsInTimeWhenTheTerminalHasStoppedReading) {
  int master = -1;
  winsize size{25, 80, 0, 0};
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) draws_until_q();
  std::string drawn;
  ASSERT_TRUE(wait_taken(master, drawn));
  // Nothing more is read: within a second the pty is full and the program's frames wait.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_EQ(write(master, "q", 1), 1);
  int status = 0;
  EXPECT_TRUE(ends_within(child, status, std::chrono::seconds(3))) << "still running 3 s after the quit";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  close(master);
}

// The emulator closed with the hangup blocked: the run still ends (status 129, as a hangup
// ends it) instead of polling a terminal that is gone.
TEST(TerminalBackend, ALostTerminalEndsTheRunWithTheHangupBlocked) {
  int master = -1;
  winsize size{25, 80, 0, 0};
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) {
    sigset_t hangup;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    sigprocmask(SIG_BLOCK, &hangup, nullptr);
    setenv("TERM", "xterm-kitty", 1);
    if (!terminal_start()) _exit(2);
    con_set_video_mode(-1);
    for (;;) kbd_ready();
  }
  std::string drawn;
  ASSERT_TRUE(wait_taken(master, drawn));
  close(master);
  int status = 0;
  EXPECT_TRUE(ends_within(child, status, std::chrono::seconds(3)))
      << "still running after the terminal was lost";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 129) << status;
}
