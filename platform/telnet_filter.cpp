#include "platform/telnet_filter.h"

namespace talvo {

namespace {

void Send(std::string& out, unsigned char verb, unsigned char option) {
  out.push_back(static_cast<char>(telnet::Iac));
  out.push_back(static_cast<char>(verb));
  out.push_back(static_cast<char>(option));
}

}  // namespace

std::string TelnetFilter::Greeting() {
  std::string out;
  Send(out, telnet::Will, telnet::Echo);
  Send(out, telnet::Will, telnet::SuppressGoAhead);
  return out;
}

void TelnetFilter::Negotiate(unsigned char verb, unsigned char option, std::string& replies) {
  using namespace telnet;
  // Our options: a request is answered only when it changes the state, so
  // that two sides never answer each other for ever.
  bool* ours = option == Echo ? &echoOn_ : option == SuppressGoAhead ? &goAheadOff_ : nullptr;
  switch (verb) {
    case Do:
      if (ours == nullptr) {
        Send(replies, Wont, option);
      } else if (!*ours) {
        *ours = true;
        Send(replies, Will, option);
      }
      break;
    case Dont:
      if (ours != nullptr && *ours) {
        *ours = false;
        Send(replies, Wont, option);
      }
      break;
    case Will:
      // The client may suppress its go-ahead too; it must not echo, and
      // nothing else of the client's is wanted.
      if (option == SuppressGoAhead) {
        if (!clientGoAheadOff_) {
          clientGoAheadOff_ = true;
          Send(replies, Do, option);
        }
      } else {
        Send(replies, Dont, option);
      }
      break;
    case Wont:
      if (option == SuppressGoAhead && clientGoAheadOff_) {
        clientGoAheadOff_ = false;
        Send(replies, Dont, option);
      }
      break;
    default: break;
  }
}

void TelnetFilter::Take(std::string_view raw, std::string& data, std::string& replies) {
  using namespace telnet;
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    switch (state_) {
      case State::Data:
        if (byte == Iac) {
          state_ = State::Command;
        } else if (afterCr_ && (byte == '\n' || byte == '\0')) {
          afterCr_ = false;
        } else {
          afterCr_ = byte == '\r';
          data.push_back(c);
        }
        break;
      case State::Command:
        if (byte == Iac) {
          afterCr_ = false;
          data.push_back(c);
          state_ = State::Data;
        } else if (byte == Sb) {
          state_ = State::Sub;
        } else if (byte >= Will && byte <= Dont) {
          verb_ = byte;
          state_ = State::Option;
        } else {
          state_ = State::Data;  // NOP, DM, BRK, IP, AO, AYT, EC, EL, GA and unknown codes
        }
        break;
      case State::Option:
        Negotiate(verb_, byte, replies);
        state_ = State::Data;
        break;
      case State::Sub:
        if (byte == Iac) state_ = State::SubIac;
        break;
      case State::SubIac:
        if (byte == Se) {
          state_ = State::Data;
        } else if (byte == Iac) {
          state_ = State::Sub;  // a 255 inside the subnegotiation
        } else {
          // A command inside an unfinished subnegotiation: the client has
          // left it; the byte is taken as a command.
          state_ = State::Command;
          Take(std::string_view(&c, 1), data, replies);
        }
        break;
    }
  }
}

}  // namespace talvo
