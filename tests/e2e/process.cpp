/*
 * Starts programs with fork and execvpe, each in a process group of its own, and reports how they
 * end. Child holds one that goes on running, its output sent to files or /dev/null, while run
 * reads both outputs through pipes until they close or the time is up. In Child, running() is the
 * step that collects the exit status; wait(), stop() and kill_now() build on it, and a pid_ of -1
 * means that nothing is owned.
 */
#include "tests/e2e/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace course::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// An entry "A=1" in `extra` replaces the inherited A, and a bare "A" removes it: both keep the old
// entry out, but only one with '=' is added.
std::vector<std::string> merged_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& x : extra) replaced = replaced || x.substr(0, x.find('=')) == name;
    if (!replaced) env.push_back(entry);
  }
  for (const std::string& x : extra) {
    if (x.find('=') != std::string::npos) env.push_back(x);
  }
  return env;
}

// The pointers lead into the strings of `v`, which must outlive them unchanged; exec needs the
// null at the end.
std::vector<char*> c_strings(std::vector<std::string>& v) {
  std::vector<char*> out;
  out.reserve(v.size() + 1);
  for (std::string& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// A signal is reported as a shell does it: SIGKILL, number 9, gives 137.
int decode_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Forks and execs; in the child, fds 1 and 2 become `out` and `err` (-1: /dev/null).
pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env, int out, int err) {
  // The arrays are built before the fork, because in the child of a threaded process another
  // thread's lock on the allocator may never be released.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = merged_environment(extra_env);
  std::vector<char*> c_args = c_strings(args);
  std::vector<char*> c_env = c_strings(env);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    // The copies made by dup2 do not inherit close-on-exec, so 1 and 2 survive the exec while the
    // descriptors they came from, opened with O_CLOEXEC, are closed by it.
    dup2(out >= 0 ? out : null, 1);
    dup2(err >= 0 ? err : null, 2);
    setpgid(0, 0);  // its own group, so a kill reaches whatever it started too
    execvpe(c_args[0], c_args.data(), c_env.data());
    // Reached only if the exec failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or be written twice.
    _exit(127);
  }
  // Done in the parent as well as the child, so that the group exists whichever runs first; a kill
  // of -pid right after the fork would otherwise find no group.
  setpgid(pid, pid);
  return pid;
}

int open_output(const std::string& path) {
  if (path.empty()) return -1;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + path);
  return fd;
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const SpawnOptions& options) {
  const int out = open_output(options.stdout_path);
  const int err = open_output(options.stderr_path);
  pid_ = start(argv, options.env, out, err);
  if (out >= 0) close(out);
  if (err >= 0) close(err);
}

Child::~Child() { kill_now(); }

// The source gives up its pid, or its destructor would kill the process that now belongs here.
Child::Child(Child&& other) noexcept : pid_(other.pid_), status_(other.status_) { other.pid_ = -1; }

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    kill_now();
    pid_ = other.pid_;
    status_ = other.status_;
    other.pid_ = -1;
  }
  return *this;
}

bool Child::running() {
  // Once the status is stored the process has been reaped and its pid may be given to another, so
  // it is not waited for again.
  if (pid_ < 0 || status_) return false;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) status_ = decode_status(status);
  return !status_;
}

std::optional<int> Child::wait(Seconds timeout) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
  while (running()) {
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

void Child::kill_now() {
  if (pid_ < 0) return;
  // running() stores the status if the process has just ended, so the signal is sent only when no
  // end has been recorded.
  if (running()) {
    ::kill(-pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = decode_status(status);
  }
  pid_ = -1;
}

void Child::stop(Seconds grace) {
  if (pid_ < 0) return;
  if (running()) {
    ::kill(pid_, SIGTERM);
    // The result is not needed: kill_now() below handles both a process that ended in time and one
    // that did not. SIGTERM went to the process alone, SIGKILL goes to its group.
    wait(grace);
  }
  kill_now();
}

Output run(const std::vector<std::string>& argv, Seconds timeout, const std::vector<std::string>& env) {
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = start(argv, env, out_pipe[1], err_pipe[1]);
  // While the parent held a write end itself, read would never report the end of the output and
  // the loop would last until the deadline.
  close(out_pipe[1]);
  close(err_pipe[1]);

  Output result;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_fds = 2;
  bool killed = false;
  // Both pipes are watched together, since a child blocked on a full one would never finish
  // writing to the other.
  while (open_fds > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      ::kill(-pid, SIGKILL);
      killed = true;
      break;
    }
    // A time-out or an interrupted poll goes back to the top, where the deadline is checked again.
    if (poll(fds, 2, static_cast<int>(left)) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[4096];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        // poll passes over a negative descriptor, so the other pipe can go on in its own place.
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  for (pollfd& p : fds) {
    if (p.fd >= 0) close(p.fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = killed ? -1 : decode_status(status);
  return result;
}

bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string dirs(path);
  std::size_t start = 0;
  while (start <= dirs.size()) {
    // After the last directory find gives npos, which min cuts to the length. For "/bin:/usr" the
    // ends are 4 and 9, and the start of 10 that follows ends the loop.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string file = dirs.substr(start, end - start) + "/" + name;
    if (access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace course::e2e
