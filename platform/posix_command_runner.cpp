#include "platform/posix_command_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos_path.h"

extern char** environ;

namespace talvo {

namespace {

struct ChildHooks {
  std::function<void()> before;
  std::function<void()> after;
};

ChildHooks& Hooks() {
  static ChildHooks hooks;
  return hooks;
}

// PATH as a child sees it: ours, with the executable's directory and the
// suite's helper directory beside it (../libexec/talvo, where an install puts
// the archivers) in front.
std::string ChildPath() {
  const char* own = std::getenv("PATH");
  std::string path = own ? own : "/usr/local/bin:/usr/bin:/bin";
  const std::string executableDir = ExecutableDirectory();
  if (!executableDir.empty()) {
    const std::string parent = executableDir.substr(0, executableDir.rfind('/'));
    const std::string helpers = parent + "/libexec/talvo";
    struct stat info;
    if (::stat(helpers.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      path = path.empty() ? helpers : helpers + ":" + path;
    path = path.empty() ? executableDir : executableDir + ":" + path;
  }
  return path;
}

bool IsExecutableFile(const std::string& hostPath);

// A program named without a directory, found on the child's PATH as the
// shell would find it; empty when it is not there.
std::string FindOnChildPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const std::string path = ChildPath();
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string directory = path.substr(start, end - start);
    const std::string candidate = JoinHostPath(directory.empty() ? "." : directory, name);
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

// The environment of a child: ours, with the executable's directory in front
// of PATH, and the extra settings in place of any of the same names.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> variables;
  auto replaced = [&extra](const char* entry) {
    for (const std::string& setting : extra) {
      const std::size_t equals = setting.find('=');
      if (equals != std::string::npos && std::strncmp(entry, setting.c_str(), equals + 1) == 0)
        return true;
    }
    return false;
  };
  for (char** entry = environ; entry && *entry; ++entry) {
    if (std::strncmp(*entry, "PATH=", 5) == 0) continue;
    if (!replaced(*entry)) variables.emplace_back(*entry);
  }
  variables.insert(variables.end(), extra.begin(), extra.end());
  variables.push_back("PATH=" + ChildPath());
  return variables;
}

std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

int WaitForChild(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

bool IsExecutableFile(const std::string& hostPath) {
  struct stat info;
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(hostPath.c_str(), X_OK) == 0;
}

// The names a DOS program name may have on the host: as given, and without
// ".EXE" or ".COM".
std::vector<std::string> ProgramFileNames(std::string_view dosName) {
  std::vector<std::string> names{std::string(dosName)};
  if (dosName.size() > 4) {
    const std::string_view extension = dosName.substr(dosName.size() - 4);
    if (EqualIgnoringCase(extension, ".EXE") || EqualIgnoringCase(extension, ".COM"))
      names.emplace_back(dosName.substr(0, dosName.size() - 4));
  }
  return names;
}

}  // namespace

void SetChildProcessHooks(std::function<void()> before, std::function<void()> after) {
  Hooks().before = std::move(before);
  Hooks().after = std::move(after);
}

std::string ExecutableDirectory() {
  std::string target(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return {};
  target.resize(static_cast<std::size_t>(length));
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : target.substr(0, slash);
}

std::vector<std::string> CommandWords(std::string_view commandText) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < commandText.size()) {
    const std::size_t begin = commandText.find_first_not_of(" \t", start);
    if (begin == std::string_view::npos) break;
    std::size_t end = commandText.find_first_of(" \t", begin);
    if (end == std::string_view::npos) end = commandText.size();
    words.emplace_back(commandText.substr(begin, end - begin));
    start = end;
  }
  return words;
}

int RunChildProgram(const std::vector<std::string>& arguments,
                    const std::string& workingDirectory,
                    const std::vector<std::string>& extraVariables) {
  if (arguments.empty()) return 127;
  std::vector<std::string> argumentTexts = arguments;
  std::vector<std::string> environmentTexts = ChildEnvironment(extraVariables);
  std::vector<char*> argv = PointersTo(argumentTexts);
  std::vector<char*> envp = PointersTo(environmentTexts);

  if (Hooks().before) Hooks().before();
  std::fflush(nullptr);

  // Like system(): while the child runs, Ctrl-C and Ctrl-\ are for it alone.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInterrupt {}, oldQuit {};
  ::sigaction(SIGINT, &ignore, &oldInterrupt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());

  pid_t child = 0;
  const int spawned =
      ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  const int code = spawned == 0 ? WaitForChild(child) : 127;

  ::sigaction(SIGINT, &oldInterrupt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  if (Hooks().after) Hooks().after();
  return code;
}

int PosixCommandRunner::RunChild(const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& extraVariables) {
  return RunChildProgram(arguments, fs_.CurrentDirectory(), extraVariables);
}

int PosixCommandRunner::Run(std::string_view commandText) {
  const std::string comspec = env_.Get("COMSPEC");
  if (!comspec.empty()) return RunChild({comspec, "/C", std::string(commandText)});
  return RunChild({"/bin/sh", "-c", std::string(commandText)});
}

int PosixCommandRunner::RunWithoutShell(std::string_view commandText, std::string_view variable) {
  const std::vector<std::string> extra{std::string(variable)};
  const std::string comspec = env_.Get("COMSPEC");
  if (!comspec.empty()) return RunChild({comspec, "/C", std::string(commandText)}, extra);
  std::vector<std::string> words = CommandWords(commandText);
  if (words.empty()) return 0;
  // Found as the shell finds it, on the PATH the child gets.
  words[0] = FindOnChildPath(words[0]);
  if (words[0].empty()) return 127;
  return RunChild(words, extra);
}

bool PosixCommandRunner::UsesComspec() { return !env_.Get("COMSPEC").empty(); }

std::string PosixCommandRunner::SplicePath(std::string_view dosPath) {
  if (UsesComspec()) return std::string(dosPath);
  std::string host = fs_.HostPath(dosPath);
  // A relative name that begins with "-" must not be taken for an option.
  if (!host.empty() && host.front() == '-') host = "./" + host;
  return ShellQuote(host);
}

int PosixCommandRunner::RunShell() {
  const std::string comspec = env_.Get("COMSPEC");
  if (!comspec.empty()) return RunChild({comspec, "/C", "COMMAND"});
  std::string shell = env_.Get("SHELL");
  if (shell.empty()) shell = "/bin/sh";
  return RunChild({shell});
}

std::string PosixCommandRunner::FindProgram(std::string_view dosName) {
  if (dosName.empty()) return {};
  const std::vector<std::string> names = ProgramFileNames(dosName);

  // A name with a directory part is looked for there only.
  if (dosName.find_first_of("\\/:") != std::string_view::npos) {
    for (const std::string& name : names) {
      const std::string host = fs_.HostPath(name);
      if (IsExecutableFile(host)) return host;
    }
    return {};
  }

  std::vector<std::string> directories{fs_.CurrentDirectory()};
  const std::string executableDir = ExecutableDirectory();
  if (!executableDir.empty()) directories.push_back(executableDir);
  const std::string path = env_.Get("PATH");
  std::size_t start = 0;
  while (start <= path.size() && !path.empty()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string directory = path.substr(start, end - start);
    directories.push_back(directory.empty() ? std::string(".") : directory);
    start = end + 1;
  }

  for (const std::string& directory : directories) {
    for (const std::string& name : names) {
      const std::string entry = directories_.FindIgnoringCase(directory, name);
      if (entry.empty()) continue;
      const std::string host = JoinHostPath(directory, entry);
      if (IsExecutableFile(host)) return host;
    }
  }
  return {};
}

}  // namespace talvo
