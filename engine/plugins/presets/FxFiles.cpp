/*
 * Converts program and bank records to and from their big-endian byte layout. Reading wraps the
 * device in a TReader and fills a record field by field in file order; the first field that fails
 * ends it, so a caller gets a whole record or an error. Writing goes through a TWriter, which
 * remembers a failed write, so the Write overloads check nothing and WriteProgram and WriteBank
 * ask Ok() once at the end. A program record has the same layout alone and inside a bank, so both
 * kinds of file share the program code.
 */
#include "engine/plugins/presets/FxFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace FxFiles {

namespace {

// Puts the first character into the highest byte, so that the big-endian Int() of a file's tag
// compares equal: "CcnK" becomes 0x43636E4B. The array size of 5 counts the terminating zero, so a
// literal of another length does not compile.
constexpr std::int32_t Code(const char (&text)[5])
{
  // The step through uint8_t keeps a signed char from spreading its sign into the higher bytes.
  return std::int32_t((std::uint32_t(std::uint8_t(text[0])) << 24) |
                      (std::uint32_t(std::uint8_t(text[1])) << 16) |
                      (std::uint32_t(std::uint8_t(text[2])) << 8) | std::uint32_t(std::uint8_t(text[3])));
}

constexpr std::int32_t kMagic = Code("CcnK");
constexpr std::int32_t kProgramValues = Code("FxCk");
constexpr std::int32_t kProgramChunk = Code("FPCh");
constexpr std::int32_t kBankPrograms = Code("FxBk");
constexpr std::int32_t kBankChunk = Code("FBCh");
constexpr std::int32_t kFormatVersion = 1;

// Reads big-endian fields and never more than the data holds, so that a
// count or size taken from the file cannot make it allocate or read past
// the end.
class TReader
{
public:
  explicit TReader(QIODevice& device) : m_device(device) {}

  // On a sequential device only the bytes that have already arrived count, since it has no size or
  // position to go by.
  qint64 Remaining() const
  {
    return m_device.isSequential() ? m_device.bytesAvailable() : m_device.size() - m_device.pos();
  }
  bool Int(std::int32_t& value)
  {
    char bytes[4];
    if (m_device.read(bytes, 4) != 4)
      return false;
    value = qFromBigEndian<std::int32_t>(bytes);
    return true;
  }
  bool Float(float& value)
  {
    // The bits are read as an integer, so that Int() turns the byte order, and then copied
    // unchanged: the bytes 3F 80 00 00 give 1.0.
    std::int32_t bits = 0;
    if (!Int(bits))
      return false;
    std::memcpy(&value, &bits, 4);
    return true;
  }
  bool Bytes(qint64 count, QByteArray& bytes)
  {
    if (count < 0 || count > Remaining())
      return false;
    bytes = m_device.read(count);
    // A device may still deliver less than Remaining() promised, so the length is checked again.
    return bytes.size() == count;
  }

private:
  QIODevice& m_device;
};

// Once a write has failed, m_ok stays false and later output is dropped, so that a series of calls
// needs only one look at Ok().
class TWriter
{
public:
  explicit TWriter(QIODevice& device) : m_device(device) {}
  void Int(std::int32_t value)
  {
    char bytes[4];
    qToBigEndian(value, bytes);
    Bytes(bytes, 4);
  }
  void Float(float value)
  {
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    Int(bits);
  }
  void Bytes(const char* data, qint64 size)
  {
    // An empty block is skipped and counts as written, so an empty chunk is no failure.
    if (m_ok && size > 0)
      m_ok = m_device.write(data, size) == size;
  }
  void Zeros(int count)
  {
    const QByteArray zeros(count, '\0');
    Bytes(zeros.constData(), zeros.size());
  }
  bool Ok() const { return m_ok; }

private:
  QIODevice& m_device;
  bool m_ok = true;
};

TError Invalid()
{
  return TError{InvalidFileText()};
}

// The header of a program record up to and with its name; false when it
// cannot be read or its magic or kind is not a program's. The unique id is
// checked by the callers, who may still skip the record.
bool ReadProgramHeader(TReader& reader, TFxProgram& program)
{
  std::int32_t magic = 0, byteSize = 0, kind = 0, version = 0;
  // The fields must be read in file order, as each Int() moves the device on; byteSize is read
  // only to get past it.
  if (!reader.Int(magic) || magic != kMagic || !reader.Int(byteSize) || !reader.Int(kind))
    return false;
  if (kind != kProgramValues && kind != kProgramChunk)
    return false;
  program.isChunk = kind == kProgramChunk;
  if (!reader.Int(version) || !reader.Int(program.uniqueId) || !reader.Int(program.pluginVersion) ||
      !reader.Int(program.parameterCount))
    return false;
  QByteArray name;
  if (!reader.Bytes(kProgramNameBytes, name))
    return false;
  // A name that fills all 28 bytes has no zero, so indexOf gives -1 and the whole field is kept.
  const int end = name.indexOf('\0');
  program.name = end < 0 ? name : name.left(end);
  return true;
}

// Relies on isChunk and parameterCount from ReadProgramHeader and on the device standing right
// behind the name.
bool ReadProgramBody(TReader& reader, TFxProgram& program)
{
  if (program.isChunk) {
    std::int32_t size = 0;
    if (!reader.Int(size))
      return false;
    // A size of 0 or less is a program without chunk.
    return size <= 0 || reader.Bytes(size, program.chunk);
  }
  // The product is taken in 64 bits: a count of 0x40000000 asks for 4294967296 bytes instead of
  // wrapping to 0. The test comes before resize(), so the data present limits the allocation.
  if (program.parameterCount < 0 || qint64(program.parameterCount) * 4 > reader.Remaining())
    return false;
  program.values.resize(program.parameterCount);
  // A plug-in takes its parameters from 0 to 1: a value that is no number
  // makes the file damaged, one beyond the range is brought into it.
  for (float& value : program.values) {
    // The finite test must precede the clamp, which would let a NaN through and turn an infinity
    // into 0 or 1.
    if (!reader.Float(value) || !std::isfinite(value))
      return false;
    value = std::clamp(value, 0.0f, 1.0f);
  }
  return true;
}

// The fields both kinds of file begin with; the byte size is written as 0.
void WriteHeader(TWriter& writer, std::int32_t kind, std::int32_t uniqueId, std::int32_t version,
                 std::int32_t count)
{
  for (std::int32_t field : {kMagic, 0, kind, kFormatVersion, uniqueId, version, count})
    writer.Int(field);
}

void Write(TWriter& writer, const TFxProgram& program)
{
  // For a values record the count comes from the list itself, not from parameterCount, so it
  // agrees with the floats that follow.
  WriteHeader(writer, program.isChunk ? kProgramChunk : kProgramValues, program.uniqueId,
              program.pluginVersion,
              program.isChunk ? program.parameterCount : std::int32_t(program.values.size()));
  // Cutting first keeps the padding length from going negative; a name of 4 bytes gets 24 zeros.
  QByteArray name = program.name.left(kProgramNameBytes);
  name.append(QByteArray(kProgramNameBytes - name.size(), '\0'));
  writer.Bytes(name.constData(), kProgramNameBytes);
  if (program.isChunk) {
    writer.Int(std::int32_t(program.chunk.size()));
    writer.Bytes(program.chunk.constData(), program.chunk.size());
  } else {
    for (float value : program.values)
      writer.Float(value);
  }
}

void Write(TWriter& writer, const TFxBank& bank)
{
  WriteHeader(writer, bank.isChunk ? kBankChunk : kBankPrograms, bank.uniqueId, bank.pluginVersion,
              bank.isChunk ? bank.programCount : std::int32_t(bank.programs.size()));
  writer.Zeros(kBankReservedBytes);
  if (bank.isChunk) {
    writer.Int(std::int32_t(bank.chunk.size()));
    writer.Bytes(bank.chunk.constData(), bank.chunk.size());
  } else {
    // Each program brings its own full header, including its own kind; the foreign marks are not
    // stored.
    for (const TFxProgram& program : bank.programs)
      Write(writer, program);
  }
}

template <class TRecord> QByteArray ToBytes(const TRecord& record)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TWriter writer(buffer);
  Write(writer, record);
  return bytes;
}

} // namespace

QString InvalidFileText()
{
  return QCoreApplication::translate("Qbx2Presets",
                                     "Invalid file! It is of the wrong type or it is damaged.");
}

TResult<TFxProgram> ReadProgram(QIODevice& device, const TFxExpectation& expected)
{
  TReader reader(device);
  TFxProgram program;
  // The unique id is compared between header and body, so the body of another plug-in's program is
  // not read at all.
  if (!ReadProgramHeader(reader, program) || program.uniqueId != expected.uniqueId ||
      !ReadProgramBody(reader, program))
    return Invalid();
  return program;
}

TResult<TFxBank> ReadBank(QIODevice& device, const TFxExpectation& expected)
{
  TReader reader(device);
  TFxBank bank;
  std::int32_t magic = 0, byteSize = 0, kind = 0, version = 0;
  if (!reader.Int(magic) || magic != kMagic || !reader.Int(byteSize) || !reader.Int(kind) ||
      (kind != kBankPrograms && kind != kBankChunk))
    return Invalid();
  bank.isChunk = kind == kBankChunk;
  QByteArray reserved;
  if (!reader.Int(version) || !reader.Int(bank.uniqueId) || bank.uniqueId != expected.uniqueId ||
      !reader.Int(bank.pluginVersion) || bank.pluginVersion != expected.pluginVersion ||
      !reader.Int(bank.programCount) || bank.programCount < 0 || !reader.Bytes(kBankReservedBytes, reserved))
    return Invalid();
  QStringList warnings;
  if (bank.isChunk) {
    std::int32_t size = 0;
    // A size of 0 or less leaves the chunk empty, and the bank is still valid.
    if (!reader.Int(size) || (size > 0 && !reader.Bytes(size, bank.chunk)))
      return Invalid();
  } else {
    // Every record takes at least its header: a count beyond that cannot be.
    if (qint64(bank.programCount) * kProgramHeaderBytes > reader.Remaining())
      return Invalid();
    for (std::int32_t i = 0; i < bank.programCount; ++i) {
      TFxProgram program;
      // The body is read before the id is compared, because the next record starts where this body
      // ends.
      if (!ReadProgramHeader(reader, program) || !ReadProgramBody(reader, program))
        return Invalid();
      const bool foreign = program.uniqueId != expected.uniqueId;
      if (foreign)
        warnings << InvalidFileText();
      // A foreign program is stored too, so that index i means the same program in both lists and
      // in the plug-in.
      bank.programs.push_back(std::move(program));
      bank.foreign.push_back(foreign);
    }
  }
  TResult<TFxBank> result(std::move(bank));
  result.AddWarnings(warnings);
  return result;
}

bool WriteProgram(QIODevice& device, const TFxProgram& program)
{
  TWriter writer(device);
  Write(writer, program);
  return writer.Ok();
}

bool WriteBank(QIODevice& device, const TFxBank& bank)
{
  TWriter writer(device);
  Write(writer, bank);
  return writer.Ok();
}

QByteArray ProgramToBytes(const TFxProgram& program)
{
  return ToBytes(program);
}

QByteArray BankToBytes(const TFxBank& bank)
{
  return ToBytes(bank);
}

} // namespace FxFiles
