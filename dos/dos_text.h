#pragma once
// DOS text: the one rule that splits a file's bytes into lines and the one
// that joins lines into a file's bytes, the same on every host.
#include <string>
#include <string_view>
#include <vector>

namespace zorb {

// The one text-line rule of every text file ZORB reads: UTF-8 byte-order
// marks at the start are dropped; CR LF, a bare CR and a bare LF each end a
// line, and a last line without an end counts; a Ctrl-Z ends the text.
// Files are written back through JoinTextLines: CR LF, no byte-order mark.
std::vector<std::string> SplitTextLines(const std::string& bytes);

// As SplitTextLines, each line a view of `bytes`.
std::vector<std::string_view> SplitTextLineViews(std::string_view bytes);

// The bytes of a text file holding `lines`: each line followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);
std::string JoinTextLineViews(const std::vector<std::string_view>& lines);

}  // namespace zorb
