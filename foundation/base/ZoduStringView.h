#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zodu {

class String;

// A read-only view of 8-bit text: a pointer and a length, not
// zero-terminated. Indexes that are not found are npos.
class StringView
{
public:
  static constexpr std::uint64_t npos = ~std::uint64_t(0);

  constexpr StringView() = default;
  StringView(const char* text) : m_view(text ? std::string_view(text) : std::string_view()) {}
  StringView(const char* data, std::uint64_t length) : m_view(data, length) {}
  StringView(const std::string& text) : m_view(text) {}
  StringView(const String& text);

  const char* data() const { return m_view.data(); }
  std::uint64_t length() const { return m_view.size(); }
  bool isEmpty() const { return m_view.empty(); }
  char operator[](std::uint64_t index) const { return m_view[index]; }
  std::string toStdString() const { return std::string(m_view); }

  // `count` characters from `position` (npos, or a count past the end, to
  // the end). Throws std::out_of_range for a position past the length.
  StringView substr(std::uint64_t position, std::uint64_t count = npos) const;
  // The first index at or after `from` whose character is in `set`.
  std::uint64_t findFirstOf(StringView set, std::uint64_t from = 0) const;
  // The last index at or before `upTo` whose character is (not) in `set`.
  std::uint64_t findLastOf(StringView set, std::uint64_t upTo = npos) const;
  std::uint64_t findLastNotOf(StringView set, std::uint64_t upTo = npos) const;
  // The leading number (white space skipped); 0 when there is none or it
  // does not fit.
  std::uint32_t toUInt32() const;

  bool operator==(const StringView& other) const { return m_view == other.m_view; }

private:
  explicit StringView(std::string_view view) : m_view(view) {}
  std::string_view set(StringView s) const { return s.m_view; }

  std::string_view m_view;
};

} // namespace Zodu
