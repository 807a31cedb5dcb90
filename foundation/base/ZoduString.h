#pragma once

#include "foundation/base/ZoduStringView.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Zodu {

// The newer layer's 8-bit text value: a standard string with the few
// operations that layer needs.
class String
{
public:
  static constexpr std::uint64_t npos = StringView::npos;

  String() = default;
  // A null text gives the empty text.
  String(const char* text) : m_text(text ? text : "") {}
  String(const std::string& text) : m_text(text) {}
  String(std::string&& text) : m_text(std::move(text)) {}

  const std::string& stdString() const { return m_text; }
  const char* c_str() const { return m_text.c_str(); }
  std::uint64_t length() const { return m_text.size(); }
  bool isEmpty() const { return m_text.empty(); }
  StringView view() const { return StringView(m_text); }

  // The first occurrence at or after `position`, or npos.
  std::uint64_t find(StringView text, std::uint64_t position = 0) const
  {
    std::size_t found = std::string_view(m_text).find(std::string_view(text.data(), text.length()), position);
    return found == std::string_view::npos ? npos : found;
  }

  bool operator==(const String& other) const { return m_text == other.m_text; }

private:
  std::string m_text;
};

inline StringView::StringView(const String& text) : StringView(text.stdString()) {}

} // namespace Zodu
