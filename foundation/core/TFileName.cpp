/*
 * Takes names apart, checks them and repairs them as text. GetPath and GetTitleQ both cut at the
 * last "/", and the extension, display and relative-name methods build on those two cuts. The
 * format checks and the repairs share one test for forbidden characters, so they agree on what has
 * to be replaced. Actualize also depends on the current folder, and the application-relative name
 * and the hex key on the application's own paths.
 */
#include "foundation/core/TFileName.h"

#include "foundation/core/ApplicationPaths.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <zlib.h>

namespace {

bool IsControl(QChar c)
{
  return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// Characters that no element of a name may hold. A backslash is legal on
// Linux, but names from other systems use it as a separator.
bool IsForbiddenInPath(QChar c)
{
  return IsControl(c) || c == QLatin1Char('\\');
}

bool IsGoodPathElement(const QString& element)
{
  if (element.isEmpty() || element == QLatin1String(".") || element == QLatin1String(".."))
    return false;
  for (QChar c : element)
    if (IsForbiddenInPath(c))
      return false;
  return true;
}

int LastSeparator(const QString& name)
{
  return name.lastIndexOf(QLatin1Char('/'));
}

// Reduces a list to bare extensions: "*.wav;.aif wv" gives "wav", "aif" and "wv". A token that is
// nothing but "*." or "." ends up empty and is dropped.
QStringList ExtensionTokens(const QString& extensions)
{
  // Compiled once: every registered format's list passes through here.
  static const QRegularExpression separators(QStringLiteral("[;,|\\s]+"));
  QStringList tokens;
  for (QString token : extensions.split(separators, Qt::SkipEmptyParts)) {
    if (token.startsWith(QLatin1String("*.")))
      token.remove(0, 2);
    else if (token.startsWith(QLatin1Char('.')))
      token.remove(0, 1);
    if (!token.isEmpty())
      tokens.append(token);
  }
  return tokens;
}

} // namespace

QString TFileName::GetPath() const
{
  const int slash = LastSeparator(m_name);
  return slash < 0 ? QString() : m_name.left(slash + 1);
}

QString TFileName::GetTitleQ(bool withExtension) const
{
  // Without a "/" the index is -1, so mid(0) takes the whole name. A folder name ending in "/" has
  // an empty title.
  QString title = m_name.mid(LastSeparator(m_name) + 1);
  if (!withExtension) {
    const int point = title.lastIndexOf(QLatin1Char('.'));
    // A point in first place starts no extension: ".profile" stays whole, while "a.tar.gz" becomes
    // "a.tar". GetExtension uses the same test.
    if (point > 0)
      title.truncate(point);
  }
  return title;
}

QString TFileName::GetExtension() const
{
  const QString title = GetTitleQ(true);
  const int point = title.lastIndexOf(QLatin1Char('.'));
  return point > 0 ? title.mid(point + 1) : QString();
}

bool TFileName::HasExtension(const QString& extensions) const
{
  const QString ext = GetExtension();
  return !ext.isEmpty() && ExtensionTokens(extensions).contains(ext, Qt::CaseInsensitive);
}

void TFileName::SetExtensionA(const char* ext, const char* knownExtensions)
{
  // A null ext acts like an empty one, which removes the extension; a null list lets any extension
  // be replaced.
  SetExtension(QString::fromUtf8(ext ? ext : ""),
               knownExtensions ? QString::fromUtf8(knownExtensions) : QString());
}

void TFileName::SetExtension(const QString& ext, const QString& knownExtensions)
{
  const QString current = GetExtension();
  // With "wav" as the known list and "mp3" as ext, "mix.wav" becomes "mix.mp3" but "mix.v2"
  // becomes "mix.v2.mp3". The extra 1 chops the point.
  if (!current.isEmpty() && (knownExtensions.isEmpty() || HasExtension(knownExtensions)))
    m_name.chop(current.size() + 1);
  QString bare = ext;
  if (bare.startsWith(QLatin1Char('.')))
    bare.remove(0, 1);
  if (!bare.isEmpty())
    m_name += QLatin1Char('.') + bare;
}

QString TFileName::GetAsTitleExThenPath(QString* outFolder, bool withExtension) const
{
  const QString folder = GetPath();
  if (outFolder)
    *outFolder = folder;
  const QString title = GetTitleQ(withExtension);
  if (folder.isEmpty())
    return title;
  return title + QStringLiteral(" (") + folder + QLatin1Char(')');
}

QString TFileName::FormatForMessage() const
{
  return QLatin1Char('"') + m_name + QLatin1Char('"');
}

QString TFileName::GetCompactFileName(const TFileName& first, const TFileName& second,
                                      const TFileName& relativeTo)
{
  QString text = relativeTo.IsEmpty() ? first.qString() : first.GetRelativeFileName(relativeTo);
  if (second.IsEmpty())
    return text;
  QString other;
  // For "/a/b/x.wav" and "/a/b/y.wav" relative to "/a/p.txt" the result is "b/x.wav | y.wav".
  if (second.GetPath() == first.GetPath())
    other = second.GetTitleExQ();
  else
    other = relativeTo.IsEmpty() ? second.qString() : second.GetRelativeFileName(relativeTo);
  return text + QStringLiteral(" | ") + other;
}

bool TFileName::HasGoodFormat() const
{
  if (m_name.isEmpty())
    return false;
  QStringList elements = m_name.split(QLatin1Char('/'));
  // "/a/b/" splits into "", "a", "b", "". Just one empty element is forgiven at each end, so "//a"
  // and "a//b" fail, and "/" alone fails because its last empty element stays.
  if (elements.size() > 1 && elements.first().isEmpty())
    elements.removeFirst(); // absolute name
  if (elements.size() > 1 && elements.last().isEmpty())
    elements.removeLast(); // folder name
  for (const QString& element : elements)
    if (!IsGoodPathElement(element))
      return false;
  return true;
}

bool TFileName::IsGoodElement(const QString& element)
{
  // Good means that the repair would change nothing, so spaces at either end are refused too.
  return !element.isEmpty() && MakeGoodElementFormat(element) == element;
}

bool TFileName::ImposeGoodFormat(QChar replacement)
{
  // Noted first, because the split drops the empty element that marks an absolute name. A trailing
  // "/" is lost, and ".." is dropped without being resolved: "/a/../b\c/" becomes "/a/b-c".
  const bool absolute = m_name.startsWith(QLatin1Char('/'));
  QStringList kept;
  for (QString element : m_name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    for (QChar& c : element)
      if (IsForbiddenInPath(c))
        c = replacement;
    if (IsGoodPathElement(element))
      kept.append(element);
  }
  if (kept.isEmpty())
    return false;
  m_name = (absolute ? QStringLiteral("/") : QString()) + kept.join(QLatin1Char('/'));
  return true;
}

bool TFileName::ImposeGoodElementFormat(QChar replacement)
{
  const QString good = MakeGoodElementFormat(m_name, replacement);
  if (good.isEmpty())
    return false;
  m_name = good;
  return true;
}

QString TFileName::MakeGoodElementFormat(const QString& element, QChar replacement)
{
  QString good = element;
  for (QChar& c : good)
    if (IsForbiddenInPath(c) || c == QLatin1Char('/'))
      c = replacement;
  good = good.trimmed();
  // No hidden files, and never "." or "..".
  int dots = 0;
  while (dots < good.size() && good.at(dots) == QLatin1Char('.'))
    ++dots;
  good.remove(0, dots);
  // Removing the points can bare a space, as in ".. a", hence the second trim.
  return good.trimmed();
}

TFileName TFileName::CreateApplicationRelative(const QString& relative)
{
  return TFileName(ResolveApplicationRelative(relative));
}

QString TFileName::GetAppUniqueHexKey(bool withTag, const char* tag)
{
  QByteArray key = ApplicationRootPath().toUtf8();
  if (withTag && tag)
    key += tag;
  // The inner call with Z_NULL yields zlib's starting value for the checksum.
  const uLong crc =
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(key.constData()), uInt(key.size()));
  return QStringLiteral("%1").arg(quint32(crc), 8, 16, QLatin1Char('0')).toUpper();
}

QString TFileName::GetRelativeFileName(const TFileName& base) const
{
  const QString folder = base.GetPath();
  // The folder ends in "/", so "/a/bc/x" does not count as below "/a/b/". The size test returns
  // the folder itself in full instead of as an empty text.
  if (!folder.isEmpty() && m_name.startsWith(folder) && m_name.size() > folder.size())
    return m_name.mid(folder.size());
  return m_name;
}

bool TFileName::IsEqualOrInSubFolderOf(const TFileName& folder) const
{
  // Cleaning drops a trailing "/" and resolves "..", in the text only: links are not followed. The
  // "/" is put back below so that "/a/bc" is not taken for a child of "/a/b"; the root "/" already
  // has it.
  QString root = QDir::cleanPath(folder.m_name);
  const QString self = QDir::cleanPath(m_name);
  if (root.isEmpty())
    return false;
  if (self == root)
    return true;
  if (!root.endsWith(QLatin1Char('/')))
    root += QLatin1Char('/');
  return self.startsWith(root);
}

void TFileName::Actualize()
{
  // An empty name stays empty instead of turning into the current folder.
  if (!m_name.isEmpty())
    m_name = QDir::cleanPath(QDir::current().absoluteFilePath(m_name));
}

void TFileName::EnsurePortableSeparators()
{
  static const QRegularExpression kRepeated(QStringLiteral("/{2,}"));
  m_name.replace(kRepeated, QStringLiteral("/"));
}

void TFileName::EnsureNativeSeparators()
{
  EnsurePortableSeparators();
}

TFileName TFileName::Child(const QString& element) const
{
  // An empty name gives the element alone, since a "/" before it would place it at the root.
  if (m_name.isEmpty() || m_name.endsWith(QLatin1Char('/')))
    return TFileName(m_name + element);
  return TFileName(m_name + QLatin1Char('/') + element);
}
