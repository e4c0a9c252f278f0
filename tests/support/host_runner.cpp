#include "tests/support/host_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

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

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& args, const ProgramOptions& options) {
  ProgramRun run;
  if (args.empty()) return run;
  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const char* cwd = options.cwd.empty() ? nullptr : options.cwd.c_str();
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
  // A program that ends before reading all its input must not end this one with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    if (dup2(in.fd[0], 0) < 0 || dup2(out.fd[1], 1) < 0 || dup2(err.fd[1], 2) < 0) _exit(127);
    if (cwd && chdir(cwd) != 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  Pipe::close(in.fd[0]);
  Pipe::close(out.fd[1]);
  Pipe::close(err.fd[1]);
  std::size_t written = 0;
  if (options.input.empty()) Pipe::close(in.fd[1]);
  else fcntl(in.fd[1], F_SETFL, O_NONBLOCK);

  // Input, output and errors at once, so that neither side waits for the other with a full pipe.
  while (out.fd[0] >= 0 || err.fd[0] >= 0) {
    pollfd fds[3];
    nfds_t n = 0;
    int* owners[3];
    std::string* sinks[3];
    for (auto [fd, sink] : {std::pair{&out.fd[0], &run.out}, std::pair{&err.fd[0], &run.err}}) {
      if (*fd < 0) continue;
      fds[n] = {*fd, POLLIN, 0};
      owners[n] = fd;
      sinks[n++] = sink;
    }
    if (in.fd[1] >= 0) {
      fds[n] = {in.fd[1], POLLOUT, 0};
      owners[n] = &in.fd[1];
      sinks[n++] = nullptr;
    }
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (!sinks[i]) {
        const ssize_t w = write(*owners[i], options.input.data() + written, options.input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 && errno != EAGAIN && errno != EINTR) Pipe::close(*owners[i]);  // it stopped reading
        if (written == options.input.size()) Pipe::close(*owners[i]);
        continue;
      }
      char buf[8192];
      const ssize_t r = read(*owners[i], buf, sizeof buf);
      if (r > 0) sinks[i]->append(buf, static_cast<std::size_t>(r));
      else if (r == 0 || (errno != EAGAIN && errno != EINTR)) Pipe::close(*owners[i]);
    }
  }
  Pipe::close(in.fd[1]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return run;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) run.exitCode = 128 + WTERMSIG(status);
  return run;
}

std::string hostProgram() {
  const char* build = std::getenv("KESM2_BUILD");
  if (!build) return {};
  std::string host = std::string(build) + "/host/kesm2";
  return std::filesystem::exists(host) ? host : std::string();
}

std::string dictionaryTemplateFolder() {
  const char* build = std::getenv("KESM2_BUILD");
  const std::string folder = std::string(build ? build : KESM2_BINARY_DIR) + "/host";
  return std::filesystem::exists(folder + "/JCCode (Xactware).tpl") ? folder : std::string();
}

std::string sourceFile(const std::string& relative) {
  const char* source = std::getenv("KESM2_SOURCE");
  return source ? std::string(source) + "/" + relative : std::string();
}

}  // namespace support
