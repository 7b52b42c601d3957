#pragma once
// Looking for a piece of text in what a test captured.
#include <string>

namespace zorb {

// Whether `part` stands anywhere in `text`.
bool Contains(const std::string& text, const std::string& part);

// How often `part` stands in `text`, overlapping occurrences counted.
int Count(const std::string& text, const std::string& part);

}  // namespace zorb
