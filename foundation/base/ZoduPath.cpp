/*
 * Brings path texts to forward slashes on construction and then joins and splits them purely as
 * text, without asking the file system. The methods look for '/' alone, so they rely on the
 * constructors having replaced the backslashes.
 */
#include "foundation/base/ZoduPath.h"

#include <algorithm>
#include <cctype>

namespace Zodu {

namespace {

std::string withForwardSlashes(std::string text)
{
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

bool isDriveLetter(char c)
{
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

} // namespace

Path::Path(const char* text) : m_text(withForwardSlashes(text ? text : "")) {}

Path::Path(const String& text) : m_text(withForwardSlashes(text.stdString())) {}

bool Path::hasRoot() const
{
  const std::string& text = m_text.stdString();
  if (!text.empty() && text[0] == '/')
    return true;
  if (text.size() >= 2 && isDriveLetter(text[0]) && text[1] == ':')
    return text.size() == 2 || text[2] == '/';
  return false;
}

Path Path::join(StringView relative) const
{
  std::string_view part(relative.data(), relative.length());
  std::string text = m_text.stdString();
  if (!text.empty() && text.back() == '/') {
    // With nothing but slashes the search gives npos, which the minimum turns into the whole
    // length: "/a/" joined with "//" stays "/a/".
    part.remove_prefix(std::min(part.find_first_not_of('/'), part.size()));
    text += part;
  } else if (!part.empty()) {
    if (part.front() != '/')
      text += '/';
    text += part;
  }
  return Path(String(std::move(text)));
}

Path Path::fileName() const
{
  const std::string& text = m_text.stdString();
  // A bare "C:" has no slash and would otherwise come back as its own file name.
  if (text == "/" || (hasRoot() && text.size() <= 3 && text[0] != '/'))
    return Path();
  std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? *this : Path(text.substr(slash + 1));
}

Path Path::parent() const
{
  const std::string& text = m_text.stdString();
  std::size_t slash = text.rfind('/');
  if (slash == std::string::npos)
    return Path();
  // The parent of "/" is "/" itself, so a loop that climbs upwards must not wait for an empty
  // path.
  return Path(slash == 0 ? std::string("/") : text.substr(0, slash));
}

} // namespace Zodu
