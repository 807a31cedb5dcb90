#pragma once

#include "foundation/base/ZoduString.h"

#include <cstdint>

namespace Zodu {

// A path of the newer file layer: UTF-8 text with forward slashes only.
class Path
{
public:
  Path() = default;
  // A null text gives the empty path; backslashes become slashes.
  Path(const char* text);
  Path(const String& text);
  Path(const std::string& text) : Path(String(text)) {}

  const String& string() const { return m_text; }
  const char* c_str() const { return m_text.c_str(); }
  std::uint64_t length() const { return m_text.length(); }
  bool isEmpty() const { return m_text.isEmpty(); }

  // True for "/", "X:" and "X:/..." beginnings.
  bool hasRoot() const;
  // The path with `relative` appended after exactly one "/" (when neither
  // side brings one); an empty relative part leaves the path as it is.
  Path join(StringView relative) const;
  // The text after the last "/"; empty for a root alone.
  Path fileName() const;
  // Everything before the last "/" ("/" for an item of the root; empty when
  // there is no "/").
  Path parent() const;

  bool operator==(const Path& other) const { return m_text == other.m_text; }
  bool operator!=(const Path& other) const { return !(*this == other); }
  // Byte-wise order of the texts.
  bool operator<(const Path& other) const { return m_text.stdString() < other.m_text.stdString(); }

private:
  String m_text;
};

} // namespace Zodu
