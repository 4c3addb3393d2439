#include "remote/remote_password.h"

#include "core/text.h"

namespace talvo::remote {

namespace {
constexpr int PasswordTries = 3;
}

bool SamePassword(std::string_view typed, std::string_view stored) {
  unsigned difference = typed.size() == stored.size() ? 0u : 1u;
  for (std::size_t i = 0; i < typed.size(); ++i)
    difference |= static_cast<unsigned char>(typed[i]) ^
                  static_cast<unsigned char>(i < stored.size() ? stored[i] : 0);
  return difference == 0;
}

void AskRemotePassword(Session& session) {
  RemoteRun& run = session.run();
  const std::string& stored = session.config().RemotePassword;
  for (int attempt = 1; attempt <= PasswordTries; ++attempt) {
    session.Line();
    session.Write("Password: ");
    const bool right = SamePassword(UpperCase(session.ReadLine(true)), stored);
    run.InputLine.clear();  // the typed text stays nowhere
    if (right) return;
    session.Line(" Sorry, that password is not correct.");
  }
  WriteLog(session.host(), session.core(),
           "* Remote caller refused: wrong password given three times");
  LingerForTheCaller(session);
  session.ExitProgram(1);
}

}  // namespace talvo::remote
