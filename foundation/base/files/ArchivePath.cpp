/*
 * Splits path texts into scheme, archive text and the index where the archive text ends, and
 * builds keys from the result. parse() does the cutting; isRootText() builds on its end index,
 * key() on its scheme and archive text. The functions work on text alone and keep no state.
 */
#include "foundation/base/files/ArchivePath.h"

namespace ArchivePath {

namespace {

constexpr std::size_t kSchemeWindow = 12;
constexpr std::size_t kHostWindow = 15;

std::u16string upper(std::u16string text)
{
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - u'a' + u'A');
  return text;
}

// The "vfs" form: the archive file path between "//" separators, the first
// of which is at `b`.
bool cutBetweenSeparators(const std::u16string& text, std::size_t b, Parts& parts)
{
  const std::size_t d = text.rfind(u"//");
  if (b == std::u16string::npos || b == 0 || d == std::u16string::npos || b >= d)
    return false;
  std::size_t c = text.find(u"//", b + 2);
  if (c == b + 2)
    c = text.find(u"//", c + 2);
  const std::size_t start = c == d ? b + 2 : 0;
  if (d <= start)
    return false;
  parts.archiveText = text.substr(start, d - start);
  parts.end = d;
  return true;
}

} // namespace

std::u16string scheme(const std::u16string& text)
{
  const std::size_t at = text.substr(0, kSchemeWindow).find(u"://");
  if (at == std::u16string::npos || at < 1)
    return {};
  return text.substr(0, at);
}

bool parse(const std::u16string& text, Parts& parts)
{
  parts = Parts{};
  parts.scheme = scheme(text);
  if (parts.scheme == kVfs)
    return cutBetweenSeparators(text, text.find(u"//"), parts);

  if (text.starts_with(u"vfs:")) {
    if (text.compare(4, 2, u"//") != 0)
      return false;
    if (text.find(u"//", 6) == std::u16string::npos) {
      parts.archiveText = text.substr(6);
      parts.end = text.size();
      return !parts.archiveText.empty();
    }
    return cutBetweenSeparators(text, 4, parts);
  }

  const std::size_t at = text.find(u"://");
  if (at == std::u16string::npos || at < 1 || at + 3 > kHostWindow ||
      text.substr(0, at).find(u'/') != std::u16string::npos)
    return false;
  const std::size_t start = at + 3;
  const std::size_t slash = text.find(u'/', start);
  const std::size_t stop = slash == std::u16string::npos ? text.size() : slash;
  if (stop == start)
    return false;
  parts.archiveText = upper(text.substr(start, stop - start));
  parts.end = stop;
  return true;
}

std::u16string key(const Parts& parts)
{
  if (parts.scheme == u"file")
    return u"file://";
  return parts.scheme + u"://" + parts.archiveText;
}

bool isRootText(const std::u16string& text)
{
  Parts parts;
  if (!parse(text, parts))
    return false;
  return text.find_first_not_of(u'/', parts.end) == std::u16string::npos;
}

bool hasArchiveScheme(const std::u16string& folder)
{
  // A prefix test alone: "vfs:abc" passes here although parse() rejects it.
  for (const char16_t* prefix : {u"qbxsound:", u"mirefold:", u"srf:", u"vfs:", u"archive:"})
    if (folder.starts_with(prefix))
      return true;
  return false;
}

} // namespace ArchivePath
