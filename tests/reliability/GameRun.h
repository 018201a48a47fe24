#pragma once
// Runs the real game binary (headless, with a script on standard input) as a player's copy of
// the game would run: its own process, its own data folder. Returns the exit code and what it
// printed, so tests see exactly what a script writer sees.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace gamerun {

struct Result {
  int code = -1;  // exit code, or 128 + signal
  std::string out, err;
};

// In a child after fork: becomes the game with `args`, with no sound device. Never returns.
[[noreturn]] inline void ExecGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string binary = FLEETFORGE_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

// Starts the game with `args`, writes `input` to its standard input and closes it. With
// `fileSizeLimit` no file the game writes may grow past that many bytes (a disk that fills).
// A game still running after two minutes is stopped (SIGALRM): a hang fails, never blocks.
// `inChild` runs in the child just before the game starts (to change its environment).
inline pid_t Start(const std::vector<std::string>& args, const std::string& input, int& outFd,
                   int& errFd, long fileSizeLimit = -1, const std::function<void()>& inChild = {}) {
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (fileSizeLimit >= 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    alarm(120);
    if (inChild) inChild();
    ExecGame(args);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  signal(SIGPIPE, SIG_IGN);
  for (size_t at = 0; at < input.size();) {
    ssize_t n = write(in[1], input.data() + at, input.size() - at);
    if (n <= 0) break;
    at += size_t(n);
  }
  close(in[1]);
  outFd = out[0];
  errFd = err[0];
  return pid;
}

// Reads both pipes until they close; then waits for the process.
inline Result Finish(pid_t pid, int outFd, int errFd) {
  Result r;
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  int open = 2;
  char buf[65536];
  while (open > 0 && poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? r.out : r.err).append(buf, size_t(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

inline Result Run(const std::vector<std::string>& args, const std::string& input = "",
                  long fileSizeLimit = -1, const std::function<void()>& inChild = {}) {
  int outFd, errFd;
  pid_t pid = Start(args, input, outFd, errFd, fileSizeLimit, inChild);
  if (pid < 0) return {};
  return Finish(pid, outFd, errFd);
}

}  // namespace gamerun

namespace gamerun {

// A game playing line by line: script lines go in on its standard input, each "dump" comes back
// at once as one JSON line on its standard output (what a bot sees). Standard error goes to a
// file.
class Session {
 public:
  Session(const std::vector<std::string>& args, const std::string& errPath) {
    int in[2], out[2];
    if (pipe(in) || pipe(out)) return;
    _pid = fork();
    if (_pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      ExecGame(args);
    }
    close(in[0]);
    close(out[1]);
    signal(SIGPIPE, SIG_IGN);
    _in = in[1];
    _out = out[0];
  }
  ~Session() {
    Kill();
    if (_in >= 0) close(_in);
    if (_out >= 0) close(_out);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool Send(const std::string& lines) {
    std::string text = lines + "\n";
    for (size_t at = 0; at < text.size();) {
      ssize_t n = write(_in, text.data() + at, text.size() - at);
      if (n <= 0) return false;
      at += size_t(n);
    }
    return true;
  }
  // The next line on standard output, or "" when the game ended or said nothing in time.
  std::string ReadLine(int timeoutMs = 30000) {
    for (;;) {
      if (size_t nl = _buffer.find('\n'); nl != std::string::npos) {
        std::string line = _buffer.substr(0, nl);
        _buffer.erase(0, nl + 1);
        return line;
      }
      pollfd p{_out, POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return "";
      char buf[65536];
      ssize_t n = read(_out, buf, sizeof buf);
      if (n <= 0) return "";
      _buffer.append(buf, size_t(n));
    }
  }
  void Kill() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _pid = 0;
  }
  // Closes standard input (the script ends) and waits for the exit code.
  int Finish() {
    if (_in >= 0) close(_in);
    _in = -1;
    int status = 0;
    if (_pid > 0) waitpid(_pid, &status, 0);
    _pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t _pid = -1;
  int _in = -1, _out = -1;
  std::string _buffer;
};

}  // namespace gamerun
