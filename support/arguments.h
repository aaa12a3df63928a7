#pragma once
// Command-line numbers of the tools.
#include <cstdlib>

// A whole decimal number of at least low; false for anything else.
inline bool ReadNumber(const char* text, long long low, long long* value) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != 0 || v < low) return false;
  *value = v;
  return true;
}
