#pragma once

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>

namespace host {

template <typename... Pieces>
std::string text(const Pieces&... pieces) {
  std::ostringstream stream;
  (stream << ... << pieces);
  return stream.str();
}

inline std::string hex(uint32_t word) {
  return text("0x", std::hex, std::uppercase, std::setw(8), std::setfill('0'), word);
}

// Starts the line of an error that gives the way out, indented to stand under "error: ".
constexpr const char* advice = "\n       ";

template <typename... Pieces>
[[noreturn]] void fail(const Pieces&... pieces) {
  throw std::runtime_error(text(pieces...));
}

}  // namespace host
