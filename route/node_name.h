#pragma once
// The node names of ROUTE, HOLD and COPY lines. "ROUTE 0012-0034 TO 56.FLS"
// names the inbound file 00120034.FLS and the node 56.

#include <string>
#include <string_view>

namespace talvo::route {

// The word that begins at from: up to and including the next blank, or to the
// end of the line.
std::string WordFrom(std::string_view line, std::size_t from);

// ".FLS" appended when the word does not hold it, then every character but
// digits, upper-case letters and "." dropped.
std::string NormaliseNodeName(std::string_view word);

// The name up to its first ".FLS": the base of the node's outbound files.
std::string NodeBase(std::string_view name);

// True when the base holds a letter or a digit; a name made of punctuation
// names no node.
bool NamesNode(std::string_view name);

}  // namespace talvo::route
