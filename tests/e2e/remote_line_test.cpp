// The built TALVORM on real lines, as a caller reaches it: a pseudo-terminal
// as the serial line, the Debian telnet client through socat, SSH with the
// forced command, and the shipped service set-up (contrib/) started as its
// service manager would start it.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/line_caller.h"
#include "tests/e2e/talvou_node.h"

namespace talvo {
namespace {

using line_test::AwaitCharacterMode;
using line_test::Background;
using line_test::Caller;
using line_test::Tool;

constexpr const char* MenuPrompt = "Q)uit  : ";
constexpr const char* Farewell = "Thanks for using the TALVO Remote Message System...";
const std::string TelnetGreeting = "\xFF\xFB\x01\xFF\xFB\x03";

std::string Contrib(const std::string& name) {
  return line_test::ReadText(std::string(TALVO_SOURCE_DIR) + "/contrib/" + name);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The sample node, open to anonymous callers (no REMOTEPASS), with the
// shipped files' paths turned into this node's.
class RemoteLine : public TalvouNode {
 protected:
  RemoteLine() {
    std::string config;
    std::istringstream raw(Read("KIVRAN.RAW"));
    for (std::string line; std::getline(raw, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '!' || line.rfind("REMOTEPASS", 0) == 0) continue;
      config += ScrambleLine(line) + "\r\n";
    }
    test::WriteFile(Path("KIVRAN.CFG"), config);
  }

  // A shipped text with the installed program and the node's place made this
  // test's.
  std::string ForThisNode(const std::string& text) const {
    return ReplaceAll(ReplaceAll(text, "/usr/local/bin/TALVORM", talvorm), "/srv/talvo",
                      temp_.path());
  }

  Background::Options InKivran(std::vector<std::string> argv,
                               std::map<std::string, std::string> env = {}) const {
    Background::Options options;
    options.argv = std::move(argv);
    options.directory = kivran;
    options.environment = std::move(env);
    options.environment["TALVO_DRIVE_C"] = temp_.path();
    options.log = temp_ / "program.log";
    return options;
  }

  // TALVORM on the pseudo-terminal as its serial line; what it writes on its
  // own console goes to console.
  std::unique_ptr<Background> TalvormOn(const PseudoTerminal& pty) const {
    Background::Options options = InKivran({talvorm, "2400", "1"}, {{"TALVO_COM1", pty.DevicePath()}});
    options.log = console;
    return std::make_unique<Background>(options);
  }

  // Host files of message and flow files in the Kivran area.
  std::vector<std::string> OutboundFiles() const {
    std::vector<std::string> names;
    for (const auto& name : test::ListDirectory(kivran)) {
      const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
      if (ext == ".FLS" || ext == ".FLO" || ext == ".HLO") names.push_back(name);
    }
    return names;
  }

  // True once no TALVORM runs in the Kivran area (within 5 seconds).
  bool SessionEnds() const {
    for (int i = 0; i < 500; ++i) {
      if (line_test::TalvormIn(kivran) == 0) return true;
      line_test::Pause(10);
    }
    return false;
  }

  // A program that hands one TCP caller on port to TALVORM; true once it
  // listens.
  bool ListenOnce(std::unique_ptr<Background>& socat, int port, const std::string& exec,
                  std::map<std::string, std::string> env, const std::string& directory) {
    Background::Options options = InKivran(
        {socatTool, "-d", "-d", "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr",
         "EXEC:" + exec},
        std::move(env));
    options.directory = directory;
    options.log = temp_ / "socat.log";
    socat = std::make_unique<Background>(options);
    return line_test::AwaitInFile(options.log, "listening on");
  }

  // A caller who connects, gets the telnet greeting and the menu, and quits.
  void QuickTelnetCall(int port, const std::string& what) {
    const int fd = line_test::Connect(port);
    ASSERT_GE(fd, 0) << what << ": no connection";
    Caller caller(fd, kivran);
    EXPECT_TRUE(caller.Await(MenuPrompt)) << what << "\n" << caller.Transcript();
    EXPECT_EQ(caller.Transcript().substr(0, TelnetGreeting.size()), TelnetGreeting) << what;
    EXPECT_NE(caller.Transcript().find("Welcome to the TALVO Remote Message System."),
              std::string::npos) << what;
    EXPECT_TRUE(caller.Type("Q")) << what;
    EXPECT_TRUE(caller.Await(Farewell)) << what << "\n" << caller.Transcript();
    caller.ReadToEnd();
    close(fd);
  }

  const std::string talvorm = test::BuiltProgram("TALVORM");
  const std::string console = temp_ / "console.out";
  const std::string socatTool = Tool("socat");
};

// ---------------------------------------------------------------- serial line

TEST_F(RemoteLine, PseudoTerminalIsTheSerialLineAt2400) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  auto program = TalvormOn(pty);
  Caller caller(pty.CallerFd(), kivran);
  ASSERT_TRUE(caller.Await(MenuPrompt)) << caller.Transcript();

  const int device = open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(device, 0);
  termios settings{};
  ASSERT_EQ(tcgetattr(device, &settings), 0);
  close(device);
  EXPECT_EQ(cfgetospeed(&settings), B2400);
  EXPECT_EQ(settings.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
  EXPECT_EQ(settings.c_lflag & (ECHO | ICANON), 0u);

  ASSERT_TRUE(caller.Type("Q"));
  EXPECT_TRUE(caller.Await(Farewell));
  EXPECT_EQ(program->Wait(10000), 0);
  // The caller's screen is mirrored on the local console.
  EXPECT_NE(line_test::ReadText(console).find("Welcome to the TALVO Remote Message System."),
            std::string::npos);
}

TEST_F(RemoteLine, CallerHangingUpEndsTheSessionWithoutAWord) {
  struct Point {
    const char* name;
    std::vector<std::pair<std::string, std::string>> answers;  // prompt, keys
    std::string last;                                           // hang up here
  };
  const Point points[] = {
      {"AtTheMenu", {}, MenuPrompt},
      {"AtTheRecipient", {{MenuPrompt, "E"}}, "To  : "},
      {"InTheMiddleOfALine",
       {{MenuPrompt, "E"}, {"To  : ", "Bob\r"}, {"From: ", "Ann\r"}, {"Subj: ", "Cut off\r"},
        {"  6:", "half a li"}},
       "half a li"},
      {"AtTheAddress",
       {{MenuPrompt, "E"}, {"To  : ", "Bob\r"}, {"From: ", "Ann\r"}, {"Subj: ", "Cut off\r"},
        {"  6:", "one line\r"}, {"  7:", "\r"}, {"A)bort   : ", "S"}},
       "CR=END) : "},
  };
  for (const Point& point : points) {
    SCOPED_TRACE(point.name);
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ready());
    auto program = TalvormOn(pty);
    Caller caller(pty.CallerFd(), kivran);
    for (const auto& [prompt, keys] : point.answers) ASSERT_TRUE(caller.Answer(prompt, keys));
    ASSERT_TRUE(caller.Await(point.last)) << caller.Transcript();
    ASSERT_TRUE(caller.Type(""));  // TALVORM waits for the caller
    const std::string logBefore = line_test::ReadText(Path("TALVO.LOG"));
    pty.HangUp();
    EXPECT_EQ(program->Wait(5000), 1);
    // Nothing further on the local console, nothing in the log.
    const std::string shown = line_test::ReadText(console);
    EXPECT_TRUE(shown.size() >= point.last.size() &&
                shown.compare(shown.size() - point.last.size(), point.last.size(), point.last) == 0)
        << shown;
    EXPECT_EQ(line_test::ReadText(Path("TALVO.LOG")), logBefore);
    EXPECT_EQ(OutboundFiles(), std::vector<std::string>{});
  }
  // The next caller starts without the last one's scratch file.
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  auto program = TalvormOn(pty);
  Caller caller(pty.CallerFd(), kivran);
  ASSERT_TRUE(caller.Await(MenuPrompt));
  ASSERT_TRUE(caller.Type(""));
  EXPECT_FALSE(Exists("FLASH.TXT"));
  ASSERT_TRUE(caller.Type("Q"));
  EXPECT_EQ(program->Wait(10000), 0);
}

// ---------------------------------------------------------------- telnet

TEST_F(RemoteLine, TelnetClientThroughSocatEntersAMessage) {
  const std::string telnet = Tool("telnet");
  if (socatTool.empty() || telnet.empty()) GTEST_SKIP() << "socat or telnet is not installed";
  const int port = line_test::FreePort();
  std::unique_ptr<Background> socat;
  ASSERT_TRUE(ListenOnce(socat, port, talvorm + " 2400 1", {{"TALVO_COM1", "telnet"}}, kivran));

  // The telnet client on a terminal of its own, as a user starts it.
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  const auto client = line_test::TelnetClientOn(pty, telnet, port, InKivran({}));
  ASSERT_NE(client, nullptr);

  Caller caller(pty.CallerFd(), kivran);
  ASSERT_TRUE(caller.Await(MenuPrompt));
  ASSERT_TRUE(AwaitCharacterMode(pty));
  const std::vector<std::pair<std::string, std::string>> before = {
      {"", "E"}, {"To  : ", "Bob Smith\r"}, {"From: ", "Ann Berg\r"},
      {"Subj: ", "Line test\r"}, {"  6:", "Typed over telnet\r"}, {"  7:", "Hello "}};
  for (const auto& [prompt, keys] : before) ASSERT_TRUE(caller.Answer(prompt, keys)) << caller.Transcript();
  // The client's own protocol in the middle of a line (its escape prompt
  // sends IAC NOP and IAC AYT) never reaches the message.
  ASSERT_TRUE(caller.Type("\x1d"));
  ASSERT_TRUE(caller.Answer("telnet> ", "send nop\n"));
  ASSERT_TRUE(caller.Await("send nop"));
  ASSERT_TRUE(AwaitCharacterMode(pty));
  ASSERT_TRUE(caller.Type("\x1d"));
  ASSERT_TRUE(caller.Answer("telnet> ", "send ayt\n"));
  ASSERT_TRUE(caller.Await("send ayt"));
  ASSERT_TRUE(AwaitCharacterMode(pty));
  const std::vector<std::pair<std::string, std::string>> after = {
      {"", "again\r"}, {"  8:", "\r"}, {"A)bort   : ", "S"}, {"CR=END) : ", "12/400\r"},
      {"(Y/n)      : ", "Y"}, {"=END) : ", "\r"}, {"CR=END) : ", "\r"}, {"(y/N) : ", "N"},
      {"(N/y)     : ", "N"}, {MenuPrompt, "Q"}};
  for (const auto& [prompt, keys] : after) ASSERT_TRUE(caller.Answer(prompt, keys)) << caller.Transcript();
  EXPECT_TRUE(caller.Await(Farewell));
  EXPECT_EQ(client->Wait(10000), 0);  // the client saw the connection closed

  // Enter works and nothing is echoed twice: what was typed shows once.
  EXPECT_EQ(Count(caller.Transcript(), "Typed over telnet"), 1u) << caller.Transcript();
  EXPECT_NE(caller.Transcript().find("  6:Typed over telnet\r\n  7:"), std::string::npos);
  const std::string message = Read("12400.FLS");
  EXPECT_NE(message.find("\r\nTyped over telnet\r\nHello again\r\n"), std::string::npos) << message;
  EXPECT_EQ(message.find('\xFF'), std::string::npos);
  EXPECT_EQ(message.find('\0'), std::string::npos);
  EXPECT_NE(Read("12400.FLO").find("12400.FLS"), std::string::npos);
}

// The last line before an immediate end reaches the caller through socat:
// a second caller of a node in session is told that it is busy.
TEST_F(RemoteLine, SecondTelnetCallerHearsTheNodeIsBusy) {
  if (socatTool.empty()) GTEST_SKIP() << "socat is not installed";
  const int port = line_test::FreePort();
  Background::Options options = InKivran(
      {socatTool, "-d", "-d", "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork",
       "EXEC:" + talvorm + " 2400 1"},
      {{"TALVO_COM1", "telnet"}});
  options.log = temp_ / "socat.log";
  Background listener(options);
  ASSERT_TRUE(line_test::AwaitInFile(options.log, "listening on"));
  const int first = line_test::Connect(port);
  ASSERT_GE(first, 0);
  Caller holder(first, kivran);
  ASSERT_TRUE(holder.Await(MenuPrompt));
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int second = line_test::Connect(port);
    ASSERT_GE(second, 0);
    Caller caller(second, kivran);
    EXPECT_TRUE(caller.Await("busy with another caller")) << caller.Transcript();
    caller.ReadToEnd(5000);
    close(second);
  }
  close(first);
  EXPECT_TRUE(SessionEnds());
}

// ---------------------------------------------------------------- SSH

TEST_F(RemoteLine, SshForcedCommandGivesTheSessionAndNothingElse) {
  const std::string sshd = Tool("sshd"), ssh = Tool("ssh"), keygen = Tool("ssh-keygen");
  if (geteuid() != 0) GTEST_SKIP() << "sshd on a spare port needs root to log a user in";
  if (sshd.empty() || ssh.empty() || keygen.empty())
    GTEST_SKIP() << "openssh-server or openssh-client is not installed";
  const std::string keys = temp_ / "ssh";
  test::MakeDirectories(keys);
  for (const char* key : {"host", "user"}) {
    test::RunOptions run;
    run.arguments = {"-q", "-t", "ed25519", "-N", "", "-f", keys + "/" + key};
    ASSERT_EQ(test::RunHostProgram(keygen, run).exitCode, 0);
  }
  test::WriteFile(keys + "/authorized_keys", test::ReadFile(keys + "/user.pub"));
  // sshd needs its privilege separation directory.
  std::error_code ignored;
  std::filesystem::create_directories("/run/sshd", ignored);

  // The shipped Match block, for this test's user (root) and node.
  std::string match = ForThisNode(Contrib("ssh/sshd_config.talvo"));
  match = ReplaceAll(match, "Match User talvo", "Match User root");
  const int port = line_test::FreePort();
  test::WriteFile(keys + "/sshd_config",
                  "Port " + std::to_string(port) + "\nListenAddress 127.0.0.1\n"
                  "HostKey " + keys + "/host\nPidFile " + keys + "/sshd.pid\n"
                  "AuthorizedKeysFile " + keys + "/authorized_keys\n"
                  "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                  "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n" + match);
  Background::Options daemon = InKivran({sshd, "-D", "-e", "-f", keys + "/sshd_config"});
  daemon.log = keys + "/sshd.log";
  Background server(daemon);
  ASSERT_TRUE(line_test::AwaitInFile(daemon.log, "Server listening"))
      << line_test::ReadText(daemon.log);

  // The caller asks for a shell command of their own; the forced command wins.
  const auto call = [&](PseudoTerminal& pty) {
    const int terminal = open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY);
    Background::Options options = InKivran(
        {ssh, "-tt", "-F", "/dev/null", "-i", keys + "/user", "-p", std::to_string(port),
         "-o", "BatchMode=yes", "-o", "IdentitiesOnly=yes", "-o", "StrictHostKeyChecking=no",
         "-o", "UserKnownHostsFile=/dev/null", "-o", "LogLevel=ERROR", "root@127.0.0.1",
         "cat /etc/passwd"});
    options.input = terminal;
    auto client = std::make_unique<Background>(options);
    close(terminal);
    return client;
  };

  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  auto client = call(pty);
  Caller caller(pty.CallerFd(), kivran);
  ASSERT_TRUE(caller.Await(MenuPrompt)) << caller.Transcript() << line_test::ReadText(daemon.log);
  ASSERT_TRUE(caller.Type("E"));
  ASSERT_TRUE(caller.Answer("To  : ", "\r"));
  ASSERT_TRUE(caller.Answer("Do you wish to ABORT (N/y) : ", "Y")) << caller.Transcript();
  ASSERT_TRUE(caller.Answer("(N/y)     : ", "N")) << caller.Transcript();
  ASSERT_TRUE(caller.Answer(MenuPrompt, "Q"));
  EXPECT_TRUE(caller.Await(Farewell));
  EXPECT_EQ(client->Wait(10000), 0) << caller.Transcript();
  EXPECT_EQ(caller.Transcript().find("root:"), std::string::npos);
  // Each key is echoed once, by TALVORM, not by a terminal.
  EXPECT_NE(caller.Transcript().find("ABORT (N/y) : Y\r\n"), std::string::npos) << caller.Transcript();
  EXPECT_NE(caller.Transcript().find("(N/y)     : N\r\n"), std::string::npos) << caller.Transcript();

  // A caller whose connection drops in the middle of a question: the session
  // ends as on a lost carrier.
  PseudoTerminal second;
  ASSERT_TRUE(second.Ready());
  auto dropped = call(second);
  Caller again(second.CallerFd(), kivran);
  ASSERT_TRUE(again.Answer(MenuPrompt, "E"));
  ASSERT_TRUE(again.Answer("To  : ", ""));
  dropped->Kill();
  EXPECT_TRUE(SessionEnds());
}

// A telnet caller who drops the connection ends the session.
TEST_F(RemoteLine, TelnetCallerDroppingTheConnectionEndsTheSession) {
  if (socatTool.empty()) GTEST_SKIP() << "socat is not installed";
  const int port = line_test::FreePort();
  std::unique_ptr<Background> socat;
  ASSERT_TRUE(ListenOnce(socat, port, talvorm + " 2400 1", {{"TALVO_COM1", "telnet"}}, kivran));
  const int fd = line_test::Connect(port);
  ASSERT_GE(fd, 0);
  Caller caller(fd, kivran);
  ASSERT_TRUE(caller.Answer(MenuPrompt, "E"));
  ASSERT_TRUE(caller.Answer("To  : ", "Half a na"));
  close(fd);
  EXPECT_TRUE(SessionEnds());
  EXPECT_EQ(OutboundFiles(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- contrib/

// The command a line of the shipped service set-up starts, with its
// environment and directory.
struct ServiceCommand {
  std::string command;  // program and arguments, blank-separated
  std::map<std::string, std::string> environment;
  std::string directory;
};

ServiceCommand FromSystemdUnit(const std::string& unit) {
  ServiceCommand service;
  std::istringstream lines(unit);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ExecStart=", 0) == 0) service.command = line.substr(10);
    if (line.rfind("WorkingDirectory=", 0) == 0) service.directory = line.substr(17);
    if (line.rfind("Environment=", 0) == 0) {
      const std::string setting = line.substr(12);
      service.environment[setting.substr(0, setting.find('='))] = setting.substr(setting.find('=') + 1);
    }
  }
  return service;
}

ServiceCommand FromInetdLine(const std::string& text) {
  ServiceCommand service;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<std::string> field;
    for (std::string f; fields >> f;) field.push_back(f);
    if (field.size() < 7) continue;
    // service socket protocol wait user program argv...: argv[0] is the
    // program's own name, so the command is the program and argv[1...].
    service.command = field[5];
    for (std::size_t i = 7; i < field.size(); ++i) service.command += " " + field[i];
  }
  return service;
}

TEST_F(RemoteLine, SystemdServiceCommandServesATelnetCaller) {
  if (socatTool.empty()) GTEST_SKIP() << "socat is not installed";
  const ServiceCommand service = FromSystemdUnit(ForThisNode(Contrib("systemd/talvorm@.service")));
  ASSERT_EQ(service.directory, kivran);
  ASSERT_EQ(service.environment.at("TALVO_COM1"), "telnet");
  const int port = line_test::FreePort();
  std::unique_ptr<Background> socat;
  ASSERT_TRUE(ListenOnce(socat, port, service.command, service.environment, service.directory));
  QuickTelnetCall(port, "talvorm@.service");
  EXPECT_NE(Contrib("systemd/talvorm.socket").find("Accept=yes"), std::string::npos);
}

TEST_F(RemoteLine, InetdLineServesATelnetCaller) {
  if (socatTool.empty()) GTEST_SKIP() << "socat is not installed";
  const ServiceCommand service = FromInetdLine(ForThisNode(Contrib("inetd/talvorm.inetd")));
  ASSERT_FALSE(service.command.empty());
  const int port = line_test::FreePort();
  std::unique_ptr<Background> socat;
  // inetd starts it anywhere; the line itself goes to the Kivran area.
  ASSERT_TRUE(ListenOnce(socat, port, service.command, {}, "/"));
  QuickTelnetCall(port, "talvorm.inetd");
}

// The quick try of the README, and the same in contrib/socat-try.sh, on a
// spare port: callers one after another, each with a TALVORM of its own.
TEST_F(RemoteLine, QuickTrySocatCommandServesCallersOneAfterAnother) {
  if (socatTool.empty()) GTEST_SKIP() << "socat is not installed";
  std::string command;
  std::istringstream readme(line_test::ReadText(std::string(TALVO_SOURCE_DIR) + "/README.md"));
  for (std::string line; std::getline(readme, line);) {
    const std::size_t at = line.find("socat TCP-LISTEN:2323");
    if (at != std::string::npos) command = line.substr(at);
  }
  ASSERT_FALSE(command.empty()) << "no socat command in the README";
  const std::string bin = std::filesystem::path(talvorm).parent_path().string();
  const char* path = std::getenv("PATH");
  const std::string searchPath = bin + ":" + (path ? path : "/usr/bin:/bin");
  for (const bool script : {false, true}) {
    const int port = line_test::FreePort();
    Background::Options options =
        script ? InKivran({"/bin/sh", std::string(TALVO_SOURCE_DIR) + "/contrib/socat-try.sh"},
                          {{"TALVORM_PORT", std::to_string(port)}, {"PATH", searchPath}})
               : InKivran({"/bin/sh", "-c",
                           "exec " + ReplaceAll(command, "2323", std::to_string(port))},
                          {{"PATH", searchPath}});
    Background listener(options);
    const std::string what = script ? "contrib/socat-try.sh" : "the README's socat command";
    QuickTelnetCall(port, what + ", first caller");
    QuickTelnetCall(port, what + ", second caller");
  }
}

TEST_F(RemoteLine, SystemdUnitsVerify) {
  const std::string analyze = Tool("systemd-analyze");
  if (analyze.empty()) GTEST_SKIP() << "systemd-analyze is not installed";
  const std::string units = temp_ / "units";
  test::MakeDirectories(units);
  for (const char* unit : {"talvorm.socket", "talvorm@.service"})
    test::WriteFile(units + "/" + unit, ForThisNode(Contrib(std::string("systemd/") + unit)));
  test::RunOptions run;
  run.arguments = {"verify", "--man=no", units + "/talvorm.socket", units + "/talvorm@.service"};
  const test::RunResult result = test::RunHostProgram(analyze, run);
  EXPECT_EQ(result.exitCode, 0) << test::Describe(result);
  EXPECT_EQ(result.err, "") << test::Describe(result);
}

}  // namespace
}  // namespace talvo
