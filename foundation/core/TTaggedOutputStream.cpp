/*
 * Builds a section tree in memory and turns it into bytes or a file on request. MoveDown selects
 * or creates the section that later values go to, and the SetValue overloads wrap their value with
 * its stored type and pass it to Store. GetAsByteArray encodes the tree, and SaveAs hands those
 * bytes to SaveFileAtomically, which also serves callers without a stream. The stored type chosen
 * here decides which GetValue overload of TTaggedInputStream finds the value again.
 */
#include "foundation/core/TTaggedOutputStream.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TaggedStreamCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The file name is only remembered for Save; nothing is opened or created here.
TTaggedOutputStream::TTaggedOutputStream(EStreamMode mode, const QString& header, const TFileName& file,
                                         EAutoDelete)
    : TTaggedStream(mode == kXmlMode ? kXmlMode : kBinaryMode, header), m_file(file)
{
}

bool TTaggedOutputStream::MoveDown(const char* name, int index)
{
  TTaggedSection* child = m_current->FindChild(name, index);
  m_current = child ? child : m_current->AddChild(m_names.Get(name), index);
  return true;
}

void TTaggedOutputStream::CopySection(TSectionToken section)
{
  // A null token is ignored. A section already there is kept whole; the two are not merged.
  if (section && !m_closed && !m_current->FindChild(ViewOf(section->Name()), section->Index()))
    m_current->AddCopyOf(*section);
}

// Every SetValue ends here, so this one test makes CloseWriting effective for all value types.
void TTaggedOutputStream::Store(const char* tag, int index, TTaggedValue value)
{
  if (!m_closed)
    m_current->SetValue(m_names.Get(tag), index, std::move(value));
}

namespace {

TTaggedValue Integer(TTaggedValue::EType type, qint64 integer)
{
  TTaggedValue v;
  v.type = type;
  v.integer = integer;
  return v;
}

TTaggedValue Text(const QString& text)
{
  TTaggedValue v;
  v.type = TTaggedValue::kText;
  v.text = text;
  return v;
}

TTaggedValue Bytes(TTaggedValue::EType type, const QByteArray& bytes)
{
  TTaggedValue v;
  v.type = type;
  v.bytes = bytes;
  return v;
}

} // namespace

void TTaggedOutputStream::SetValue(bool value, const char* tag, int index)
{
  Store(tag, index, Integer(TTaggedValue::kBool, value ? 1 : 0));
}

void TTaggedOutputStream::SetValue(int value, const char* tag, int index)
{
  Store(tag, index, Integer(TTaggedValue::kInt32, value));
}

void TTaggedOutputStream::SetValue(unsigned value, const char* tag, int index)
{
  // Keeps the 32 bits in signed form: 4,000,000,000 is stored as -294,967,296, and the reader's
  // cast to unsigned restores it.
  Store(tag, index, Integer(TTaggedValue::kInt32, qint32(value)));
}

void TTaggedOutputStream::SetValue(long value, const char* tag, int index)
{
  // Stored as 64 bits even where long has 32, so that the stored type does not depend on the
  // platform.
  Store(tag, index, Integer(TTaggedValue::kInt64, value));
}

void TTaggedOutputStream::SetValue(unsigned long value, const char* tag, int index)
{
  Store(tag, index, Integer(TTaggedValue::kInt64, qint64(value)));
}

void TTaggedOutputStream::SetValue(long long value, const char* tag, int index)
{
  Store(tag, index, Integer(TTaggedValue::kInt64, value));
}

void TTaggedOutputStream::SetValue(unsigned long long value, const char* tag, int index)
{
  Store(tag, index, Integer(TTaggedValue::kInt64, qint64(value)));
}

void TTaggedOutputStream::SetValue(float value, const char* tag, int index)
{
  TTaggedValue v;
  v.type = TTaggedValue::kFloat;
  v.single = value;
  Store(tag, index, std::move(v));
}

void TTaggedOutputStream::SetValue(double value, const char* tag, int index)
{
  TTaggedValue v;
  v.type = TTaggedValue::kDouble;
  v.real = value;
  Store(tag, index, std::move(v));
}

void TTaggedOutputStream::SetValue(const QString& value, const char* tag, int index)
{
  Store(tag, index, Text(value));
}

void TTaggedOutputStream::SetValue(const TString<char16_t>& value, const char* tag, int index)
{
  Store(tag, index, Text(value.qString()));
}

void TTaggedOutputStream::SetValue(const TFileName& value, const char* tag, int index)
{
  Store(tag, index, Text(value.qString()));
}

void TTaggedOutputStream::SetValue(const TString<char>& value, const char* tag, int index)
{
  // The explicit length keeps NUL characters inside the text.
  Store(tag, index, Bytes(TTaggedValue::kText8, QByteArray(value.data(), qsizetype(value.size()))));
}

// Needed for string literals: without it they would go to the bool overload, since C++ prefers the
// built-in pointer-to-bool conversion to a class constructor. The text ends at the first NUL, and
// a null pointer is stored as empty text.
void TTaggedOutputStream::SetValue(const char* value, const char* tag, int index)
{
  Store(tag, index, Bytes(TTaggedValue::kText8, QByteArray(value ? value : "")));
}

void TTaggedOutputStream::SetValue(const QByteArray& value, const char* tag, int index)
{
  Store(tag, index, Bytes(TTaggedValue::kBytes, value));
}

void TTaggedOutputStream::SetValue(TRgbColor value, const char* tag, int index)
{
  Store(tag, index, Integer(TTaggedValue::kColor, value.argb));
}

void TTaggedOutputStream::SetValue(const QStringList& value, const char* tag, int index)
{
  TTaggedValue v;
  v.type = TTaggedValue::kTextList;
  v.list = value;
  Store(tag, index, std::move(v));
}

QByteArray TTaggedOutputStream::GetAsByteArray() const
{
  // Encodes from the root, not from m_current, so the result is the whole stream however deep the
  // writer stands.
  return TaggedStreamCodec::Encode(m_mode, m_header, *m_root);
}

bool TTaggedOutputStream::SaveAs(const TFileName& file, bool makeBackup, bool ensureFolder,
                                 bool keepDate) const
{
  return SaveFileAtomically(file.qString(), GetAsByteArray(), makeBackup, ensureFolder, keepDate);
}

// The order matters: folder, old date and backup are dealt with before the target is replaced, and
// a failure in the folder or backup step returns with the target untouched.
bool SaveFileAtomically(const QString& fileName, const QByteArray& bytes, bool makeBackup, bool ensureFolder,
                        bool keepDate)
{
  if (fileName.isEmpty())
    return false;
  const QFileInfo info(fileName);
  if (ensureFolder && !QDir().mkpath(info.absolutePath()))
    return false;
  const bool existed = info.exists();
  // Read now, because after the replacement the file has its new date.
  const QDateTime oldDate = existed ? info.lastModified() : QDateTime();
  if (makeBackup && existed) {
    const QString backup = fileName + QStringLiteral(".bak");
    // QFile::copy does not overwrite, so an earlier backup has to go first.
    QFile::remove(backup);
    if (!QFile::copy(fileName, backup))
      return false;
  }
  try {
    // Failures arrive as a TException and are turned into the false that callers expect.
    TFile::SaveFile(TFileName(fileName), bytes);
  } catch (const TException&) {
    return false;
  }
  if (keepDate && existed) {
    QFile written(fileName);
    // setFileTime needs an open file, and ReadWrite opens it without emptying it, as WriteOnly
    // would. If the date cannot be set, the save still counts as done, since the bytes are already
    // in place.
    if (written.open(QIODevice::ReadWrite))
      written.setFileTime(oldDate, QFileDevice::FileModificationTime);
  }
  return true;
}
