#include "console/terminal/terminal_tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {
// Everything here is read by signal handlers: plain values set before the handlers exist,
// and flags of the lock-free kind.
struct tty_state {
  int fd = -1;
  int wake_read = -1;  // the handlers' self-pipe, so that a wait sees a signal at once
  int wake_write = -1;
  termios found{};  // the modes as the terminal had them
  std::atomic<bool> taken{false};
  std::atomic<bool> pixel_mouse{false};
  std::atomic<bool> resized{false};
  std::atomic<bool> resumed{false};
  bool handlers_installed = false;
};
tty_state tty;

// Mouse: every button and motion report (1003, with 1000 and 1002 for terminals that stop
// short of it), in the extended form (1006).
constexpr char enter_sequence[] = "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char pixel_on[] = "\x1b[?1016h";
// CAN first: it ends any sequence a frame cut short left open, so what follows is read whole.
constexpr char mouse_off_sequence[] =
    "\x18\x1b[?1016l\x1b[?1006l\x1b[?1015l\x1b[?1005l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// The screen is cleared in the default colours with the cursor at the top left before the
// alternate screen is left: where there is none (screen, by default), the shell finds a clean
// screen instead of the last frame, and what is printed after the end starts at its top.
constexpr char leave_sequence[] = "\x1b[?2026l\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[?1049l";
constexpr int64_t release_budget_ms = 750;
constexpr int64_t drain_budget_ms = 300;

int64_t now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Writes all bytes to a descriptor that does not wait, giving up at the deadline.
bool write_until(int fd, const char* bytes, size_t count, int64_t deadline) {
  while (count) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n > 0) {
      bytes += n;
      count -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    const int64_t left = deadline - now_ms();
    if (left <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(left));
  }
  return true;
}

bool write_all(const char* bytes, size_t count, int timeout_ms) {
  return write_until(tty.fd, bytes, count, now_ms() + timeout_ms);
}

// Mouse reports the terminal sent before it saw the mouse turned off: read and dropped until
// the line has been quiet a moment, so none of them lands in the shell.
void drain_input(int64_t deadline) {
  char sink[256];
  for (;;) {
    const int64_t left = deadline - now_ms();
    if (left <= 0) break;
    pollfd p{tty.fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left < 40 ? left : 40)) <= 0) break;
    if (::read(tty.fd, sink, sizeof sink) <= 0) break;
  }
  tcflush(tty.fd, TCIFLUSH);
}

void raw_mode() {
  termios raw = tty.found;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl-Z suspends; the interrupt and quit characters are switched off below
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // At once, not after the output drains (a terminal that has stopped reading would hold the
  // start or the return from a suspension); what was typed before is dropped all the same.
  tcsetattr(tty.fd, TCSANOW, &raw);
  tcflush(tty.fd, TCIFLUSH);
}

void enter() {
  // Taken before the first change: a signal that comes while the modes are being set (the
  // alternate screen already on) still gives the terminal back.
  tty.taken.store(true);
  raw_mode();
  write_all(enter_sequence, sizeof enter_sequence - 1, 1000);
  if (tty.pixel_mouse.load()) write_all(pixel_on, sizeof pixel_on - 1, 1000);
}

void release() {
  if (!tty.taken.exchange(false)) return;
  // One time budget for the whole hand-back: a terminal that has stopped reading costs it once,
  // not once for every write.
  const int64_t start = now_ms();
  write_until(tty.fd, mouse_off_sequence, sizeof mouse_off_sequence - 1, start + release_budget_ms);
  drain_input(std::min(start + drain_budget_ms, start + release_budget_ms));
  write_until(tty.fd, leave_sequence, sizeof leave_sequence - 1, start + release_budget_ms);
  // Output processing applies as bytes are written, so the modes can change at once.
  tcsetattr(tty.fd, TCSANOW, &tty.found);
}

void wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(tty.wake_write, &byte, 1);
}

// Every signal whose default action ends the process (but the interrupt key's, which the
// run ignores, and the crashes below): the terminal is given back, then the signal ends the
// process as it would have. A signal ignored from the start stays ignored.
constexpr int fatal_signals[] = {SIGHUP,  SIGQUIT, SIGPIPE,   SIGALRM, SIGTERM, SIGUSR1,   SIGUSR2,
                                 SIGPOLL, SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGSTKFLT, SIGPWR};
// Crashes: restore, then hand the signal to whoever had it before (a sanitizer's report).
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
struct sigaction previous_crash[sizeof crash_signals / sizeof crash_signals[0]];

void on_fatal(int signal_number) {
  tty_restore();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void on_crash(int signal_number, siginfo_t* info, void* context) {
  const int saved = errno;
  tty_restore();
  for (size_t i = 0; i < sizeof crash_signals / sizeof crash_signals[0]; ++i) {
    if (crash_signals[i] != signal_number) continue;
    const struct sigaction& before = previous_crash[i];
    sigaction(signal_number, &before, nullptr);
    if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
      before.sa_sigaction(signal_number, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
      before.sa_handler(signal_number);
    }
  }
  errno = saved;
  // Returning re-runs the faulting instruction, which now meets the handler before ours;
  // a signal sent by raise or kill is raised again.
  if (!info || info->si_code <= 0) ::raise(signal_number);
}

void install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

void on_stop(int) {
  const int saved = errno;
  const bool was_taken = tty.taken.load();
  tty_restore();
  install(SIGTSTP, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(SIGTSTP);  // stops here until the shell's fg
  sigprocmask(SIG_BLOCK, &set, nullptr);
  install(SIGTSTP, on_stop, SA_RESTART);
  if (was_taken) enter();
  tty.resumed.store(true);
  wake();
  errno = saved;
}

void on_continue(int) {
  const int saved = errno;
  tty.resumed.store(true);
  wake();
  errno = saved;
}

void on_resize(int) {
  const int saved = errno;
  tty.resized.store(true);
  wake();
  errno = saved;
}

void on_terminate() {
  tty_restore();
  std::abort();
}

void install_handlers() {
  if (tty.handlers_installed) return;
  tty.handlers_installed = true;
  const auto install_fatal = [](int signal_number) {
    struct sigaction found {};
    if (sigaction(signal_number, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) return;
    install(signal_number, on_fatal, 0);
  };
  for (int s : fatal_signals) install_fatal(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) install_fatal(s);
  for (size_t i = 0; i < sizeof crash_signals / sizeof crash_signals[0]; ++i) {
    struct sigaction action {};
    action.sa_sigaction = on_crash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(crash_signals[i], &action, &previous_crash[i]);
  }
  install(SIGTSTP, on_stop, SA_RESTART);
  install(SIGCONT, on_continue, SA_RESTART);
  install(SIGWINCH, on_resize, SA_RESTART);
  std::set_terminate(on_terminate);
  std::atexit(tty_restore);
}
}  // namespace

bool tty_open(std::string& error) {
  tty.fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty.fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!isatty(tty.fd) || tcgetattr(tty.fd, &tty.found) != 0) {
    error = "the controlling terminal does not answer";
    ::close(tty.fd);
    tty.fd = -1;
    return false;
  }
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  tty.wake_read = pipe_ends[0];
  tty.wake_write = pipe_ends[1];
  return true;
}

void tty_take() {
  install_handlers();
  fcntl(tty.fd, F_SETFL, fcntl(tty.fd, F_GETFL) | O_NONBLOCK);
  enter();
}

void tty_restore() {
  if (tty.fd < 0) return;
  const int saved = errno;
  release();
  errno = saved;
}

void tty_set_pixel_mouse(bool on) {
  tty.pixel_mouse.store(on);
}

long tty_write_some(const char* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(tty.fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      break;
    } else {
      return -1;
    }
  }
  return static_cast<long>(done);
}

bool tty_write_all(const char* bytes, size_t count, int timeout_ms) {
  return write_all(bytes, count, timeout_ms);
}

bool tty_write_stdout(const char* bytes, size_t count, int timeout_ms) {
  const int64_t deadline = now_ms() + timeout_ms;
  struct stat out {
  }, terminal{};
  if (tty.fd >= 0 && ::fstat(STDOUT_FILENO, &out) == 0 && ::fstat(tty.fd, &terminal) == 0 &&
      S_ISCHR(out.st_mode) && out.st_rdev == terminal.st_rdev)
    return write_until(tty.fd, bytes, count, deadline);
  // Another terminal: a descriptor of our own that does not wait (standard output's own is
  // shared with the shell, whose modes we do not touch).
  char name[256];
  if (isatty(STDOUT_FILENO) && ttyname_r(STDOUT_FILENO, name, sizeof name) == 0) {
    const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      const bool done = write_until(fd, bytes, count, deadline);
      ::close(fd);
      return done;
    }
  }
  pollfd p{STDOUT_FILENO, POLLOUT, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return false;
  return ::write(STDOUT_FILENO, bytes, count) == static_cast<ssize_t>(count);
}

long tty_read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(tty.fd, buffer, size);
    if (n > 0) return n;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return 0;
    return -1;  // end of file or an error: the terminal is gone
  }
}

int tty_output_queued() {
  int queued = 0;
  if (ioctl(tty.fd, TIOCOUTQ, &queued) != 0) return 0;
  return queued;
}

void tty_wait(int timeout_ms, bool want_output) {
  pollfd p[2] = {{tty.fd, static_cast<short>(POLLIN | (want_output ? POLLOUT : 0)), 0},
                 {tty.wake_read, POLLIN, 0}};
  ::poll(p, 2, timeout_ms);
  char sink[64];
  while (::read(tty.wake_read, sink, sizeof sink) > 0) {
  }
}

tty_size_info tty_size() {
  tty_size_info size;
  winsize w{};
  if (ioctl(tty.fd, TIOCGWINSZ, &w) == 0) {
    size.rows = w.ws_row;
    size.columns = w.ws_col;
    size.pixel_width = w.ws_xpixel;
    size.pixel_height = w.ws_ypixel;
  }
  return size;
}

tty_signals tty_take_signals() {
  tty_signals s;
  s.resized = tty.resized.exchange(false);
  s.resumed = tty.resumed.exchange(false);
  return s;
}
