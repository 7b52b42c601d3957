#pragma once
// A colour text as the sysop reads it in a finding.
#include <string>

namespace zorb {

// `text` with LORD's backtick colour codes taken out, as WriteColor would
// show it on a screen without colours.
std::string PlainColorText(const std::string& text);

}  // namespace zorb
