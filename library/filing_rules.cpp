#include "library/filing_rules.h"

#include "core/library_file.h"
#include "core/text.h"

namespace talvo::library {

CollectedHeaders CollectHeaders(TextReader& message) {
  CollectedHeaders headers;
  std::string line;
  while (headers.size() < CollectedHeaderCount && message.ReadLine(line, LibraryLineLength)) {
    std::string upper = UpperCase(line);
    if (StartsWith(upper, "DATE:") || StartsWith(upper, "SUBJ:") || StartsWith(upper, "FROM:"))
      headers.push_back(std::move(upper));
  }
  return headers;
}

const FilingRule* FindMatchingRule(const std::vector<FilingRule>& rules,
                                   const CollectedHeaders& headers) {
  for (const FilingRule& rule : rules)
    for (const std::string& header : headers)
      if (Contains(header, rule.MatchText)) return &rule;
  return nullptr;
}

}  // namespace talvo::library
