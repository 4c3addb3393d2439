#pragma once
// The server's side of a telnet connection, as far as a caller's session
// needs it: the caller's client is asked to send each key at once and to
// leave the echo to us (WILL ECHO, WILL SUPPRESS-GO-AHEAD); what the client
// sends is taken apart into the caller's bytes and the protocol, which never
// reaches the session; the client's Enter (CR LF or CR NUL) is one CR.

#include <string>
#include <string_view>

namespace talvo {

namespace telnet {
constexpr unsigned char Se = 240, Sb = 250, Will = 251, Wont = 252, Do = 253, Dont = 254,
                        Iac = 255;
constexpr unsigned char Echo = 1, SuppressGoAhead = 3;
}  // namespace telnet

class TelnetFilter {
 public:
  // IAC WILL ECHO, IAC WILL SUPPRESS-GO-AHEAD: sent once at the start.
  static std::string Greeting();

  // Takes bytes from the client in any pieces. The caller's bytes are
  // appended to data (never more than raw holds); answers to the client's
  // requests to replies. Commands and subnegotiations are dropped; IAC IAC is
  // the byte 255; CR followed by LF or NUL is one CR, also when the two come
  // in different pieces. Options other than ours are refused (WONT / DONT),
  // our own are kept on while the client agrees and dropped when it asks.
  void Take(std::string_view raw, std::string& data, std::string& replies);

  // Appends a byte for the client: 255 goes as IAC IAC.
  static void Escape(unsigned char byte, std::string& out) {
    out.push_back(static_cast<char>(byte));
    if (byte == telnet::Iac) out.push_back(static_cast<char>(byte));
  }

 private:
  enum class State { Data, Command, Option, Sub, SubIac };
  void Negotiate(unsigned char verb, unsigned char option, std::string& replies);

  State state_ = State::Data;
  unsigned char verb_ = 0;
  bool afterCr_ = false;
  bool echoOn_ = true;       // we echo (offered in the greeting)
  bool goAheadOff_ = true;   // we suppress go-ahead (offered in the greeting)
  bool clientGoAheadOff_ = false;  // the client suppresses go-ahead
};

}  // namespace talvo
