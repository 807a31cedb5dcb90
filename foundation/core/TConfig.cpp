/*
 * Keeps settings as a tree of keys, each with a name, an optional index and an optional raw value,
 * and converts the tree to and from lines of text. The typed setters and getters translate to and
 * from the raw bytes in the keys. GetAsBlock writes the tree through WriteKeys with escaped names
 * and values, and BuildFromTextBlock reads the lines back through ParseKey and Unescape. Load and
 * Save put a file around these two. A failed read leaves the tree empty and the reason in
 * m_readError.
 */
#include "foundation/core/TConfig.h"

#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cctype>
#include <cstring>

void TConfigKey::SetRawValue(const QByteArray& value)
{
  m_value = value;
  m_hasValue = true;
}

namespace {
// Below this many sub-keys a plain search beats the lookup table.
constexpr size_t kLookupThreshold = 16;
} // namespace

TConfigKey* TConfigKey::Find(const QString& name, int index) const
{
  // An empty table means it has not been built yet, so the sub-keys are searched one by one.
  if (!m_lookup.isEmpty())
    return m_lookup.value(qMakePair(name, index), nullptr);
  for (const auto& key : m_subKeys)
    if (key->m_index == index && key->m_name == name)
      return key.get();
  return nullptr;
}

TConfigKey& TConfigKey::Get(const QString& name, int index)
{
  if (TConfigKey* key = Find(name, index))
    return *key;
  // Keys are held by pointer, so a reference handed out here stays valid when the vector grows.
  // The new key has no value until one is set.
  m_subKeys.push_back(std::make_unique<TConfigKey>(name, index));
  TConfigKey* added = m_subKeys.back().get();
  if (!m_lookup.isEmpty()) {
    m_lookup.insert(qMakePair(name, index), added);
  } else if (m_subKeys.size() > kLookupThreshold) {
    // The 17th sub-key triggers the table, which then takes in the earlier ones too; from here on
    // Find relies on it alone.
    m_lookup.reserve(int(m_subKeys.size()) * 2);
    for (const auto& key : m_subKeys)
      m_lookup.insert(qMakePair(key->m_name, key->m_index), key.get());
  }
  return *added;
}

void TConfigKey::Clear()
{
  // The table holds bare pointers to the sub-keys, so it must not outlive them. The key's own name
  // and index stay.
  m_lookup.clear();
  m_subKeys.clear();
  m_value.clear();
  m_hasValue = false;
}

void TConfigKey::SetString(const QString& name, const QString& value, int index)
{
  Get(name, index).SetRawValue(value.toUtf8());
}

void TConfigKey::SetString8(const QString& name, const QByteArray& value, int index)
{
  Get(name, index).SetRawValue(value);
}

void TConfigKey::SetInt(const QString& name, qint64 value, int index)
{
  Get(name, index).SetRawValue(QByteArray::number(value));
}

void TConfigKey::SetDouble(const QString& name, double value, int index)
{
  // 17 significant digits are enough to read back exactly the same double.
  Get(name, index).SetRawValue(QByteArray::number(value, 'g', 17));
}

void TConfigKey::SetBytes(const QString& name, const QByteArray& value, int index)
{
  Get(name, index).SetRawValue(value.toBase64());
}

QString TConfigKey::GetString(const QString& name, const QString& def, int index) const
{
  const TConfigKey* key = Find(name, index);
  return key && key->m_hasValue ? QString::fromUtf8(key->m_value) : def;
}

QByteArray TConfigKey::GetString8(const QString& name, const QByteArray& def, int index) const
{
  const TConfigKey* key = Find(name, index);
  return key && key->m_hasValue ? key->m_value : def;
}

qint64 TConfigKey::GetInt(const QString& name, qint64 def, int index) const
{
  const TConfigKey* key = Find(name, index);
  bool ok = false;
  const qint64 value = key && key->m_hasValue ? key->m_value.toLongLong(&ok) : 0;
  // ok stays false for a missing key, a key without a value and text that is not a whole number,
  // so all three give the default: "12abc" does not read as 12.
  return ok ? value : def;
}

double TConfigKey::GetDouble(const QString& name, double def, int index) const
{
  const TConfigKey* key = Find(name, index);
  bool ok = false;
  const double value = key && key->m_hasValue ? key->m_value.toDouble(&ok) : 0;
  return ok ? value : def;
}

QByteArray TConfigKey::GetBytes(const QString& name, const QByteArray& def, int index) const
{
  const TConfigKey* key = Find(name, index);
  if (!key || !key->m_hasValue)
    return def;
  // Strict decoding: damaged text gives the default instead of a partly decoded value.
  auto decoded = QByteArray::fromBase64Encoding(key->m_value, QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : def;
}

bool TConfigKey::operator==(const TConfigKey& other) const
{
  if (m_name != other.m_name || m_index != other.m_index || m_hasValue != other.m_hasValue ||
      m_value != other.m_value || m_subKeys.size() != other.m_subKeys.size())
    return false;
  // Sub-keys are compared in order, so two trees with the same keys added in a different order are
  // unequal.
  for (size_t i = 0; i < m_subKeys.size(); ++i)
    if (*m_subKeys[i] != *other.m_subKeys[i])
      return false;
  return true;
}

namespace {

void AppendEscapedByte(QByteArray& out, uchar c)
{
  switch (c) {
  case '\n':
    out += "\\n";
    break;
  case '\r':
    out += "\\r";
    break;
  case '\t':
    out += "\\t";
    break;
  case '\\':
    out += "\\\\";
    break;
  default:
    // Two digits, padded with a zero, because Unescape reads exactly two: byte 7 becomes \x07.
    out += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
  }
}

// Length of the valid UTF-8 sequence at i (0 when there is none).
int Utf8SequenceLength(const QByteArray& text, int i)
{
  const uchar c = uchar(text[i]);
  // The lead byte gives the length; continuation bytes and 0xc0 or 0xc1 give 0. Bytes above 0xf4
  // pass as 3 here and are turned down by the comparison below.
  const int length = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
  if (!length || i + length > text.size())
    return 0;
  // A malformed sequence decodes to replacement characters, which do not encode back to the same
  // bytes.
  return QString::fromUtf8(text.mid(i, length)).toUtf8() == text.mid(i, length) ? length : 0;
}

QByteArray EscapeValue(const QByteArray& value)
{
  QByteArray out;
  for (int i = 0; i < value.size(); ++i) {
    const uchar c = uchar(value[i]);
    if (c >= 0x80) {
      const int length = Utf8SequenceLength(value, i);
      if (length) {
        out += value.mid(i, length);
        // The loop's own step adds the last byte of the sequence.
        i += length - 1;
        continue;
      }
    }
    // Bytes from 0x80 up that get here belong to no valid sequence. They are written as \x
    // escapes, so arbitrary bytes survive: a lone 0xff becomes \xff.
    if (c < 0x20 || c == 0x7f || c == '\\' || c >= 0x80)
      AppendEscapedByte(out, c);
    else
      out += char(c);
  }
  return out;
}

QByteArray EscapeName(const QString& name)
{
  QByteArray out;
  // Backslashes are already doubled by EscapeValue, so only the characters with a meaning in a
  // line are left: "a.b" becomes "a\.b". '#' and ';' are included because they would turn a line
  // into a comment.
  for (char c : EscapeValue(name.toUtf8())) {
    if (c == '=' || c == '[' || c == ']' || c == '.' || c == '/' || c == '#' || c == ';')
      out += '\\';
    out += c;
  }
  return out;
}

// Where the run of plain characters from at ends: at an escape, a stop
// character or the end. A NUL byte stops too (strchr finds the terminator).
int PlainRunEnd(const QByteArray& line, int at, const char* stops)
{
  const char* data = line.constData();
  while (at < line.size() && data[at] != '\\' && !(stops && std::strchr(stops, data[at])))
    ++at;
  return at;
}

// Undoes the escapes up to the first unescaped stop character; at gives the
// position after the text. False on a broken escape. Runs of plain
// characters are copied whole: a cache file of many keys is mostly such runs.
bool Unescape(const QByteArray& line, int& at, const char* stops, QByteArray& out)
{
  out.clear();
  const char* data = line.constData();
  const int size = line.size();
  while (at < size) {
    const int end = PlainRunEnd(line, at, stops);
    out.append(data + at, end - at);
    at = end;
    // At a stop character, at is left on it, so the caller can see which one ended the text.
    if (at >= size || data[at] != '\\')
      return true;
    if (++at >= size)
      return false;
    const char e = data[at++];
    if (e == 'n')
      out += '\n';
    else if (e == 'r')
      out += '\r';
    else if (e == 't')
      out += '\t';
    else if (e == 'x') {
      bool ok = false;
      // The view is cut at the end of the line, and the check below refuses an escape with only
      // one digit left.
      const int value = QByteArray::fromRawData(data + at, std::min(2, size - at)).toInt(&ok, 16);
      if (!ok || at + 2 > size)
        return false;
      out += char(value);
      at += 2;
    } else {
      // Any other escaped character stands for itself, which covers the doubled backslash and the
      // characters EscapeName marks.
      out += e;
    }
  }
  return true;
}

QByteArray KeyText(const TConfigKey& key)
{
  QByteArray text = EscapeName(key.Name());
  // A slash within the name is escaped, so a bare one marks the index: "Name/2".
  if (key.Index() >= 0)
    text += '/' + QByteArray::number(key.Index());
  return text;
}

// Writes the keys below key in their order. A value line belongs to the last
// header written, so a header (the root's is "[]") is written again whenever
// a value follows a deeper section.
void WriteKeys(QByteArray& out, const TConfigKey& key, const QByteArray& path, QByteArray& header)
{
  // header is shared through the recursion and holds the last one written. Root keys a, S with b
  // inside, and c come out as a=1, [S], b=2, [], c=3; without the "[]" line, c would be read into
  // S.
  const auto ensureHeader = [&] {
    if (header != path) {
      out += '[' + path + "]\n";
      header = path;
    }
  };
  if (!path.isEmpty()) {
    // The header is written even when nothing follows it, so a key with neither value nor sub-keys
    // is not lost.
    ensureHeader();
    if (key.HasValue())
      out += '=' + EscapeValue(key.RawValue()) + '\n';
  } else if (key.HasValue()) {
    ensureHeader();
    out += '=' + EscapeValue(key.RawValue()) + '\n';
  }
  for (const auto& sub : key.SubKeys()) {
    // A key with just a value fits on one line. One with sub-keys becomes a section, and its own
    // value, if any, a line with nothing before the '='.
    if (!sub->HasSubKeys() && sub->HasValue()) {
      ensureHeader();
      out += KeyText(*sub) + '=' + EscapeValue(sub->RawValue()) + '\n';
    } else {
      WriteKeys(out, *sub, path.isEmpty() ? KeyText(*sub) : path + '.' + KeyText(*sub), header);
    }
  }
}

// Parses "name" or "name/index" up to one of the stops. A name without
// escapes is decoded straight from the line.
bool ParseKey(const QByteArray& line, int& at, const char* stops, QString& name, int& index)
{
  const char* data = line.constData();
  const int end = PlainRunEnd(line, at, stops);
  if (end < line.size() && data[end] == '\\') {
    QByteArray raw;
    if (!Unescape(line, at, stops, raw))
      return false;
    name = QString::fromUtf8(raw);
  } else {
    name = QString::fromUtf8(data + at, end - at);
    at = end;
  }
  // -1 stands for no index. "Name/2]" gives the name "Name" and the index 2, with at left on the
  // ']'.
  index = -1;
  if (at < line.size() && line[at] == '/') {
    const int start = ++at;
    while (at < line.size() && line[at] != '.' && line[at] != ']' && line[at] != '=')
      ++at;
    bool ok = false;
    index = QByteArray::fromRawData(data + start, at - start).toInt(&ok);
    // A negative number is refused, since it would be confused with having no index.
    if (!ok || index < 0)
      return false;
  }
  return true;
}

// Whether the bytes hold only white space, as QByteArray::trimmed counts it.
bool IsBlank(const char* data, int size)
{
  for (int i = 0; i < size; ++i)
    if (!std::isspace(uchar(data[i])))
      return false;
  return true;
}

} // namespace

TConfig::TConfig(const QString& name, int mode) : m_name(name), m_mode(mode), m_root(QString(), -1) {}

QByteArray TConfig::GetAsBlock() const
{
  QByteArray out;
  // The name goes out as a comment line, which reading skips, so it is not restored from the text.
  // Escaping keeps a line break in it from starting a line of its own.
  if (!m_name.isEmpty())
    out += "# " + EscapeValue(m_name.toUtf8()) + '\n';
  QByteArray header; // the root's keys need no header at the start
  WriteKeys(out, m_root, QByteArray(), header);
  return out;
}

bool TConfig::BuildFromTextBlock(const QByteArray& block)
{
  m_root.Clear();
  m_readError.clear();
  // Drops the keys read so far, so that a caller is not left with half a configuration.
  const auto refuse = [this](int line, const QString& why) {
    m_root.Clear();
    m_readError = QCoreApplication::translate("QFile", "Line %1: %2").arg(line).arg(why);
    return false;
  };
  const QString unreadable = QCoreApplication::translate("QFile", "The line cannot be read.");
  // Stays valid while keys are added, because Get does not move existing keys.
  TConfigKey* section = &m_root;
  int number = 0;
  // Each line is looked at where it lies in the block, not copied.
  for (int start = 0; start <= block.size();) {
    int end = block.indexOf('\n', start);
    // The last line may lack its line break; start then passes the block's size and ends the loop.
    if (end < 0)
      end = block.size();
    int length = end - start;
    const char* text = block.constData() + start;
    start = end + 1;
    ++number;
    if (length > 0 && text[length - 1] == '\r')
      --length;
    // Only a view into the block. Names and values are copied out of it while parsing, so nothing
    // keeps pointing there.
    const QByteArray line = QByteArray::fromRawData(text, length);
    if (IsBlank(text, length) || line.startsWith('#') || line.startsWith(';'))
      continue;
    int at = 0;
    // Needs its own case, as the section parser below refuses an empty name without an index.
    if (line == "[]") {
      section = &m_root;
      continue;
    }
    if (line.startsWith('[')) {
      section = &m_root;
      at = 1;
      // Goes down one level per part, creating what is missing: "[A/1.B]" leads from the root to A
      // with index 1 and on to B. The limit also bounds the recursion that writing or comparing
      // the tree needs later.
      for (int depth = 1;; ++depth) {
        if (depth > kMaxDepth)
          return refuse(number,
                        QCoreApplication::translate("QFile", "The sections nest deeper than %1 levels.")
                            .arg(kMaxDepth));
        QString name;
        int index;
        // A name-less section without an index could not be written back.
        if (!ParseKey(line, at, "/.]", name, index) || (name.isEmpty() && index < 0))
          return refuse(number, unreadable);
        section = &section->Get(name, index);
        if (at < line.size() && line[at] == '.') {
          ++at;
          continue;
        }
        // After the closing bracket only white space is accepted.
        if (at >= line.size() || line[at] != ']' || !line.mid(at + 1).trimmed().isEmpty())
          return refuse(number, unreadable);
        break;
      }
      continue;
    }
    QString name;
    int index;
    QByteArray value;
    // The value runs to the end of the line without stop characters, so it may contain '=' and
    // keeps its outer spaces. A repeated key takes the last value, because Get finds the existing
    // one.
    if (!ParseKey(line, at, "/=", name, index) || at >= line.size() || line[at] != '=' ||
        !Unescape(line, ++at, nullptr, value))
      return refuse(number, unreadable);
    // A line such as "=5" holds the value of the section itself, as WriteKeys writes it.
    if (name.isEmpty() && index < 0)
      section->SetRawValue(value);
    else
      section->Get(name, index).SetRawValue(value);
  }
  return true;
}

bool TConfig::Load(const TFileName& file)
{
  QFile in(file.qString());
  // The open call is given m_readError for the reason; the old keys are dropped so they do not
  // pass for the file's content.
  if (!TFile::OpenQFile(in, false, &m_readError)) {
    m_root.Clear();
    return false;
  }
  return BuildFromTextBlock(in.readAll());
}

void TConfig::Save(const TFileName& file) const
{
  // An empty configuration is stored as no file at all. A file already absent is fine, while one
  // that cannot be deleted throws.
  if (IsEmpty()) {
    if (QFile::exists(file.qString()) && !QFile::remove(file.qString()))
      TExceptionThrower::SetAndThrow(QCoreApplication::translate("QFile", "The file %1 cannot be deleted.")
                                         .arg(file.FormatForMessage()));
    return;
  }
  // The folder is made when missing; a folder that cannot be made fails the
  // write below, whose error names the file and the system's cause.
  QDir().mkpath(QFileInfo(file.qString()).absolutePath());
  TFile::SaveFile(file, GetAsBlock());
}

const TConfigKey* TConfig::TKeyFinder::Next()
{
  const auto& keys = m_key.SubKeys();
  // Gives the sub-keys in their stored order, then null, and goes on giving null since m_next
  // stops at the end.
  return m_next < keys.size() ? keys[m_next++].get() : nullptr;
}
