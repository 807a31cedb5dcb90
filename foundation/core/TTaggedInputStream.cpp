/*
 * Decodes a whole tagged stream into a section tree while constructing, then answers lookups from
 * memory. Both constructors end in Parse, which fills the tree from m_root down or leaves it empty
 * when the data is refused. MoveDown shifts m_current, and the GetValue overloads search only that
 * section. Each overload asks for one stored type, which has to be the one that the matching
 * SetValue of TTaggedOutputStream writes.
 */
#include "foundation/core/TTaggedInputStream.h"

#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TaggedStreamCodec.h"

#include <QCoreApplication>

#include <limits>

TTaggedInputStream::TTaggedInputStream(EStreamMode mode, const TFileName& file, EAutoDelete,
                                       ECanException canException, EChecksum checksum)
    : TTaggedStream(mode == kXmlMode ? kXmlMode : kBinaryMode, QString())
{
  // Through TFile: a stream named by another file (a montage inside a
  // montage, say) may be a pipe, which is refused instead of waited for.
  QByteArray bytes;
  // Stays false when TFile throws and also when the file is too large, so both end in the same
  // handling below.
  bool read = false;
  try {
    TFile in(file, TFile::kRead | TFile::kSequential);
    const int64_t size = in.GetSize();
    // The buffer is sized with an int, so a file above 2,147,483,647 bytes counts as one that
    // cannot be opened.
    if (size <= std::numeric_limits<int>::max()) {
      bytes.resize(int(size));
      // Cuts the buffer to the count ReadData gives, so that a short read leaves no unfilled tail
      // for the decoder.
      bytes.resize(int(in.ReadData(bytes.data(), size)));
      read = true;
    }
  } catch (const TException&) {
  }
  // Reported outside the try block, because the handler above would swallow an exception thrown
  // inside it.
  if (!read) {
    if (canException == kThrow)
      TExceptionThrower::SetAndThrow(
          QCoreApplication::translate("QFile", "The file %1 cannot be opened.").arg(file.FormatForMessage()));
    return;
  }
  Parse(bytes, file.FormatForMessage(), canException, checksum);
}

TTaggedInputStream::TTaggedInputStream(EStreamMode mode, const QByteArray& bytes, EAutoDelete,
                                       ECanException canException, EChecksum checksum)
    : TTaggedStream(mode == kXmlMode ? kXmlMode : kBinaryMode, QString())
{
  // The empty source makes Parse choose the message without a file name.
  Parse(bytes, QString(), canException, checksum);
}

void TTaggedInputStream::Parse(const QByteArray& bytes, const QString& source, ECanException canException,
                               EChecksum checksum)
{
  const auto decoded = TaggedStreamCodec::Decode(bytes, *m_root);
  // With kNoChecksum a wrong integrity word is accepted, but data that could not be decoded is
  // refused in either case.
  m_valid = decoded.ok && (checksum == kNoChecksum || decoded.checksumOk);
  m_storedMode = decoded.mode;
  if (m_valid) {
    m_header = decoded.header;
    return;
  }
  // Nothing of a damaged stream is handed out.
  m_root = std::make_unique<TTaggedSection>(QByteArray(), 0, nullptr, &m_memory);
  // The old tree was destroyed by the assignment above, so m_current must be set to the new root
  // before any lookup.
  m_current = m_root.get();
  if (canException == kThrow) {
    const QString message =
        source.isEmpty()
            ? QCoreApplication::translate("QFile", "The data is damaged or of an unknown format.")
            : QCoreApplication::translate("QFile", "The file %1 is damaged or of an unknown format.")
                  .arg(source);
    TExceptionThrower::SetAndThrow(message);
  }
}

bool TTaggedInputStream::MoveDown(const char* name, int index)
{
  TTaggedSection* child = m_current->FindChild(name, index);
  if (!child)
    return false;
  m_current = child;
  return true;
}

// The type must match exactly and nothing is converted: a value stored as kInt32 is not found when
// kInt64 is asked for, and the caller gets the default.
const TTaggedValue* TTaggedInputStream::Find(const char* tag, int index, TTaggedValue::EType type) const
{
  const TTaggedValue* v = m_current->FindValue(tag, index);
  return v && v->type == type ? v : nullptr;
}

// Common path of the bool, integer and color overloads: the default is widened to 64 bits, and the
// caller casts the result back to its own type.
qint64 TTaggedInputStream::Integer(qint64 def, const char* tag, int index, TTaggedValue::EType type) const
{
  const TTaggedValue* v = Find(tag, index, type);
  return v ? v->integer : def;
}

bool TTaggedInputStream::GetValue(bool def, const char* tag, int index) const
{
  return Integer(def ? 1 : 0, tag, index, TTaggedValue::kBool) != 0;
}

int TTaggedInputStream::GetValue(int def, const char* tag, int index) const
{
  return int(Integer(def, tag, index, TTaggedValue::kInt32));
}

unsigned TTaggedInputStream::GetValue(unsigned def, const char* tag, int index) const
{
  // Unsigned values travel as signed 32-bit ones: 4,294,967,295 becomes -1 here, and the outer
  // cast turns it back into 4,294,967,295.
  return unsigned(Integer(qint32(def), tag, index, TTaggedValue::kInt32));
}

long TTaggedInputStream::GetValue(long def, const char* tag, int index) const
{
  // Looked up as 64 bits whatever the width of long, so that the tag is found on platforms where
  // long has 32 bits too.
  return long(Integer(def, tag, index, TTaggedValue::kInt64));
}

unsigned long TTaggedInputStream::GetValue(unsigned long def, const char* tag, int index) const
{
  return (unsigned long)(Integer(qint64(def), tag, index, TTaggedValue::kInt64));
}

long long TTaggedInputStream::GetValue(long long def, const char* tag, int index) const
{
  return Integer(def, tag, index, TTaggedValue::kInt64);
}

unsigned long long TTaggedInputStream::GetValue(unsigned long long def, const char* tag, int index) const
{
  return (unsigned long long)(Integer(qint64(def), tag, index, TTaggedValue::kInt64));
}

float TTaggedInputStream::GetValue(float def, const char* tag, int index) const
{
  const TTaggedValue* v = Find(tag, index, TTaggedValue::kFloat);
  // Floats and doubles are separate types in separate fields; a value written as float gives the
  // default when read as double.
  return v ? v->single : def;
}

double TTaggedInputStream::GetValue(double def, const char* tag, int index) const
{
  const TTaggedValue* v = Find(tag, index, TTaggedValue::kDouble);
  return v ? v->real : def;
}

QString TTaggedInputStream::GetValue(const QString& def, const char* tag, int index) const
{
  const TTaggedValue* v = Find(tag, index, TTaggedValue::kText);
  return v ? v->text : def;
}

TString<char16_t> TTaggedInputStream::GetValue(const TString<char16_t>& def, const char* tag, int index) const
{
  const TTaggedValue* v = Find(tag, index, TTaggedValue::kText);
  // QString, TString<char16_t> and TFileName share kText, so a text written as one of them can be
  // read as another.
  return v ? TString<char16_t>(v->text) : def;
}

TFileName TTaggedInputStream::GetValue(const TFileName& def, const char* tag, int index) const
{
  const TTaggedValue* v = Find(tag, index, TTaggedValue::kText);
  return v ? TFileName(v->text) : def;
}

TString<char> TTaggedInputStream::GetValue(const TString<char>& def, const char* tag, int index) const
{
  const TTaggedValue* v = Find(tag, index, TTaggedValue::kText8);
  // Built from pointer and length, so that NUL characters inside the text survive. 8-bit text has
  // its own type and is not found by the QString overload.
  return v ? TString<char>(v->bytes.constData(), size_t(v->bytes.size())) : def;
}

QByteArray TTaggedInputStream::GetValue(const QByteArray& def, const char* tag, int index) const
{
  const TTaggedValue* v = Find(tag, index, TTaggedValue::kBytes);
  return v ? v->bytes : def;
}

TRgbColor TTaggedInputStream::GetValue(TRgbColor def, const char* tag, int index) const
{
  return TRgbColor{quint32(Integer(def.argb, tag, index, TTaggedValue::kColor))};
}

QStringList TTaggedInputStream::GetValue(const QStringList& def, const char* tag, int index) const
{
  const TTaggedValue* v = Find(tag, index, TTaggedValue::kTextList);
  // A stored empty list is returned as it is; the default stands in only for a missing tag or
  // another type.
  return v ? v->list : def;
}
