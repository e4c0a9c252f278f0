#include "tests/support/host_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>

namespace support {

namespace {

struct Pipe {
  int fd[2] = {-1, -1};
  bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
  static void close(int& f) {
    if (f >= 0) ::close(f);
    f = -1;
  }
  ~Pipe() {
    close(fd[0]);
    close(fd[1]);
  }
};

// Starts args[0] with the three descriptors as its standard input, output and error, in the options'
// folder and environment; -1 when it cannot be started. `dieWithThis`: the program is killed when this
// process ends, so that a test run that stops never leaves it behind waiting for input.
pid_t startProgram(const std::vector<std::string>& args, const ProgramOptions& options, const int (&streams)[3],
                   bool dieWithThis = false) {
  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const char* cwd = options.cwd.empty() ? nullptr : options.cwd.c_str();
  const std::vector<int> ignored = options.ignoredSignals;
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  for (const std::string& change : options.environment) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(environment, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) environment.push_back(change);
  }
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  // A program that ends before reading all its input must not end this one with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (dieWithThis) prctl(PR_SET_PDEATHSIG, SIGKILL);
  sigset_t ending;
  sigemptyset(&ending);
  for (const int s : {SIGHUP, SIGINT, SIGTERM}) {
    signal(s, SIG_DFL);
    sigaddset(&ending, s);
  }
  sigprocmask(SIG_UNBLOCK, &ending, nullptr);
  for (const int s : ignored) signal(s, SIG_IGN);
  for (int i = 0; i < 3; ++i)
    if (dup2(streams[i], i) < 0) _exit(127);
  if (cwd && chdir(cwd) != 0) _exit(127);
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

// Reads the program's output and errors into their sinks and writes `input` from `written` on, all at
// once, so that neither side waits for the other with a full pipe, until both outputs end, `enough`
// says so or `timeoutMs` passes with nothing to read or write (-1: no bound). The input is closed when
// the program no longer reads it, and when it is written whole if `closeWhenWritten`.
void exchange(int& in, int& out, int& err, ProgramRun& run, const std::string& input, std::size_t& written,
              bool closeWhenWritten, const std::function<bool()>& enough = {}, int timeoutMs = -1) {
  if (in >= 0) fcntl(in, F_SETFL, O_NONBLOCK);
  for (;;) {
    if (closeWhenWritten && written == input.size()) Pipe::close(in);
    if ((out < 0 && err < 0) || (enough && enough())) return;
    pollfd fds[3];
    nfds_t n = 0;
    int* owners[3];
    std::string* sinks[3];
    for (auto [fd, sink] : {std::pair{&out, &run.out}, std::pair{&err, &run.err}}) {
      if (*fd < 0) continue;
      fds[n] = {*fd, POLLIN, 0};
      owners[n] = fd;
      sinks[n++] = sink;
    }
    if (in >= 0 && written < input.size()) {
      fds[n] = {in, POLLOUT, 0};
      owners[n] = &in;
      sinks[n++] = nullptr;
    }
    const int ready = poll(fds, n, timeoutMs);
    if (ready == 0) return;
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (!sinks[i]) {
        const ssize_t w = write(*owners[i], input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 && errno != EAGAIN && errno != EINTR) Pipe::close(*owners[i]);  // it stopped reading
        continue;
      }
      char buf[8192];
      const ssize_t r = read(*owners[i], buf, sizeof buf);
      if (r > 0) sinks[i]->append(buf, static_cast<std::size_t>(r));
      else if (r == 0 || (errno != EAGAIN && errno != EINTR)) Pipe::close(*owners[i]);
    }
  }
}

// The program's exit code as ProgramRun gives it.
int exitCodeOf(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& args, const ProgramOptions& options) {
  ProgramRun run;
  if (args.empty()) return run;
  Pipe in, out, err;
  if (!in.open() || !out.open() || !err.open()) return run;
  // A terminal for standard output: its master side takes the place of the output pipe's reading end.
  if (options.outputToTerminal) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || !ptsname(master)) {
      if (master >= 0) ::close(master);
      return run;
    }
    // Opened here, before the child starts, so the terminal always has its other side open: a master
    // without one reads as ended.
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
      ::close(master);
      return run;
    }
    Pipe::close(out.fd[0]);
    Pipe::close(out.fd[1]);
    out.fd[0] = master;
    out.fd[1] = terminal;
  }
  const pid_t pid = startProgram(args, options, {in.fd[0], out.fd[1], err.fd[1]});
  if (pid < 0) return run;
  Pipe::close(in.fd[0]);
  Pipe::close(out.fd[1]);
  Pipe::close(err.fd[1]);
  std::size_t written = 0;
  exchange(in.fd[1], out.fd[0], err.fd[0], run, options.input, written, true);
  Pipe::close(in.fd[1]);
  run.exitCode = exitCodeOf(pid);
  return run;
}

ProgramSession::ProgramSession(const std::vector<std::string>& args, const ProgramOptions& options) {
  Pipe in, out, err;
  if (args.empty() || !in.open() || !out.open() || !err.open()) return;
  pid_ = startProgram(args, options, {in.fd[0], out.fd[1], err.fd[1]}, true);
  if (pid_ < 0) return;
  std::swap(in_, in.fd[1]);
  std::swap(out_, out.fd[0]);
  std::swap(err_, err.fd[0]);
}

ProgramSession::~ProgramSession() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);  // not finished: a test that failed on the way leaves nothing waiting for input
  exitCodeOf(pid_);
  for (int* fd : {&in_, &out_, &err_}) Pipe::close(*fd);
}

void ProgramSession::send(const std::string& line) {
  pending_ += line + "\n";
  std::size_t written = 0;
  exchange(in_, out_, err_, run_, pending_, written, false, [&] { return written == pending_.size(); }, kPatienceMs);
  pending_.erase(0, written);
}

bool ProgramSession::waitFor(const std::string& text) {
  std::size_t written = 0;
  const auto seen = [&] { return run_.out.find(text, searched_) != std::string::npos; };
  exchange(in_, out_, err_, run_, pending_, written, false, seen, kPatienceMs);
  pending_.erase(0, written);
  if (!seen()) return false;
  searched_ = run_.out.find(text, searched_) + text.size();
  return true;
}

ProgramRun ProgramSession::finish() {
  if (pid_ < 0) return run_;
  std::size_t written = 0;
  exchange(in_, out_, err_, run_, pending_, written, true);
  Pipe::close(in_);
  run_.exitCode = exitCodeOf(std::exchange(pid_, -1));
  return run_;
}

void ProgramSession::signal(int signal) {
  if (pid_ >= 0) kill(pid_, signal);
}

ProgramRun ProgramSession::end(int signal) {
  if (pid_ < 0) return run_;
  kill(pid_, signal);
  // Its input stays open: the signal alone ends it, not the end of what it reads. One that has not ended
  // when nothing came for kPatienceMs is killed, and says so.
  std::size_t written = pending_.size();
  exchange(in_, out_, err_, run_, pending_, written, false, {}, kPatienceMs);
  if (out_ >= 0 || err_ >= 0) {
    kill(pid_, SIGKILL);
    run_.err += "\n(the program had not ended " + std::to_string(kPatienceMs / 1000) + " s after the signal: killed)\n";
  }
  Pipe::close(in_);
  run_.exitCode = exitCodeOf(std::exchange(pid_, -1));
  return run_;
}

std::string hostProgram() {
  const char* build = std::getenv("KESM2_HOST_BUILD");
  if (!build) return {};
  std::string host = std::string(build) + "/host/kesm2";
  return std::filesystem::exists(host) ? host : std::string();
}

std::string dictionaryTemplateFolder() {
  const char* build = std::getenv("KESM2_HOST_BUILD");
  const std::string folder = std::string(build ? build : KESM2_BINARY_DIR) + "/host";
  return std::filesystem::exists(folder + "/JCCode (Xactware).tpl") ? folder : std::string();
}

std::string sourceFile(const std::string& relative) {
  const char* source = std::getenv("KESM2_SOURCE");
  return source ? std::string(source) + "/" + relative : std::string();
}

}  // namespace support
