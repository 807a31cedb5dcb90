#pragma once

#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QVector>

#include <cstdint>
#include <vector>

class QIODevice;

// The program (".fxp") and bank (".fxb") files of version 2 plug-ins, as
// records apart from any plug-in: what a file holds is read and checked
// whole before a plug-in sees any of it. All integers are 32-bit big-endian,
// parameter values 32-bit IEEE floats stored big-endian.
//
// Program file:
//   0  "CcnK"      4  byte size (0, never relied on)   8  "FxCk" values / "FPCh" chunk
//   12 version 1   16 plug-in unique id   20 plug-in version   24 number of parameters
//   28 name, 28 bytes, zero-padded, unterminated when full
//   56 "FxCk": the values in index order; "FPCh": chunk size, then the chunk
// Bank file:
//   0  "CcnK"      4  byte size (0)   8  "FxBk" programs / "FBCh" chunk   12 version 1
//   16 unique id   20 plug-in version   24 number of programs   28 128 reserved zero bytes
//   156 "FxBk": one program record per program; "FBCh": chunk size, then the chunk
namespace FxFiles {

inline constexpr int kProgramNameBytes = 28;
inline constexpr int kProgramHeaderBytes = 56;
inline constexpr int kBankReservedBytes = 128;
inline constexpr int kBankHeaderBytes = 156;

// One program as a file holds it.
struct TFxProgram
{
  bool isChunk = false; // "FPCh" (else "FxCk")
  std::int32_t uniqueId = 0;
  std::int32_t pluginVersion = 0;
  std::int32_t parameterCount = 0; // as stored; the values follow for "FxCk"
  QByteArray name;                 // local 8-bit, at most 28 bytes, no zero byte
  QVector<float> values;           // "FxCk"
  QByteArray chunk;                // "FPCh"; empty: no chunk

  bool operator==(const TFxProgram&) const = default;
};

// A bank as a file holds it.
struct TFxBank
{
  bool isChunk = false; // "FBCh" (else "FxBk")
  std::int32_t uniqueId = 0;
  std::int32_t pluginVersion = 0;
  std::int32_t programCount = 0;
  QByteArray chunk;                 // "FBCh"
  std::vector<TFxProgram> programs; // "FxBk"
  // "FxBk": the programs whose record is whole but belongs to another
  // plug-in; they are skipped when the bank is applied.
  std::vector<bool> foreign;

  bool operator==(const TFxBank&) const = default;
};

// What the reader checks a file against: the plug-in it is meant for.
struct TFxExpectation
{
  std::int32_t uniqueId = 0;
  std::int32_t pluginVersion = 0;
};

// "Invalid file! It is of the wrong type or it is damaged."
QString InvalidFileText();

// Reads one program record at the device's position. Fails on a wrong magic
// or kind, another plug-in's unique id, a negative count, or a size or count
// that reaches past the end of the data; the device is then left anywhere.
TResult<TFxProgram> ReadProgram(QIODevice& device, const TFxExpectation& expected);
// Reads a bank at the device's position. Its magic, kind, unique id and
// plug-in version must match; a program record that is whole but belongs to
// another plug-in is marked foreign and adds a warning; anything damaged
// refuses the whole bank.
TResult<TFxBank> ReadBank(QIODevice& device, const TFxExpectation& expected);

// Writes the record at the device's position; false on a write failure.
[[nodiscard]] bool WriteProgram(QIODevice& device, const TFxProgram& program);
[[nodiscard]] bool WriteBank(QIODevice& device, const TFxBank& bank);

QByteArray ProgramToBytes(const TFxProgram& program);
QByteArray BankToBytes(const TFxBank& bank);

} // namespace FxFiles
