#pragma once
// DOS 8.3 wildcard matching. Name and extension are matched separately: "*"
// matches the rest of its part, "?" one character, or none at the end of a
// part. Case does not matter.

#include <string_view>

namespace talvo {

// A name DOS could hold: 1 to 8 characters, optionally "." and 1 to 3 more,
// none of them a blank, a control character or one of " * + , / : ; < = > ? [ \ ] |.
bool IsValidShortName(std::string_view name);

bool HasWildcards(std::string_view pattern);

// MatchesWildcard (declared in file_system.h): a host name that is not a
// valid 8.3 name matches only a pattern without wildcards equal to it.

// One pattern matched against many names (a directory of thousands of
// entries): the pattern is taken apart once. Matches as MatchesWildcard.
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);
  bool Matches(std::string_view name) const;

 private:
  std::string_view text_;
  bool wild_ = false;
  char fixed_[11] = {};  // the 8 + 3 form, "*" turned into "?" to the end of its part
};

}  // namespace talvo
