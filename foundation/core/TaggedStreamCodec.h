#pragma once

#include "foundation/core/TTaggedStream.h"

#include <string_view>

// The stored forms of tagged streams. Both are file formats: change them only
// with a new magic or root form that old readers refuse cleanly.
//
// Binary (mode 1), little-endian throughout:
//   "SMTS"                      magic
//   u8 1                        layout version
//   u32 n, n bytes              header text, UTF-8
//   records of the top section, in writing order:
//     u8 1  value:   u8 type, u16 n + n bytes tag, i32 index,
//                    u32 n + n bytes payload
//     u8 2  section: u16 n + n bytes name, i32 index, then its records
//     u8 3  end of the innermost open section
//   u32                         CRC-32 (zlib) of every byte before it
// Payloads by type (TTaggedValue::EType): bool u8; int32 i32; int64 i64;
// float and double IEEE 754; text UTF-16LE units; 8-bit text and byte block
// the bytes; colour u32 0xAARRGGBB; text list u32 count, then per text u32
// unit count and UTF-16LE units. A value of an unknown type is skipped by its
// length.
//
// XML (mode 2), UTF-8:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <HEADER crc="XXXXXXXX"> ... </HEADER>
// where HEADER is the header text when it is an XML name; otherwise the root
// is <TaggedStream header="..." crc="...">. crc is the CRC-32 of the bytes
// between the root's start and end tags, eight upper-case hex digits. Inside:
//   <s n="name" i="0"> ... </s>                       a section
//   <v t="tag" i="0" y="TYPE">text</v>                 a value
// with TYPE one of bool, int32, int64, float, double, text, text8, bytes,
// colour, list. Numbers are decimal (float with 9, double with 17 significant
// digits; "inf", "-inf", "nan"), bool "1"/"0", colour eight hex digits, bytes
// base64; text and text8 are written as they stand unless they hold
// characters XML cannot carry, then as base64 (of UTF-16LE or of the bytes)
// with b64="1"; a list holds one <e> element per text, in the same way.
// Elements and types a reader does not know are skipped.
namespace TaggedStreamCodec {

QByteArray Encode(TTaggedStream::EStreamMode mode, const QString& header, const TTaggedSection& root);

struct TDecoded
{
  bool ok = false;
  QString error;
  TTaggedStream::EStreamMode mode = TTaggedStream::kBinaryMode;
  QString header;
  bool checksumOk = false;
};

// Parses either form (found from the bytes) into root, an empty top section.
TDecoded Decode(const QByteArray& bytes, TTaggedSection& root);

// What walking the binary form hands out, record by record in writing order.
// Names, tags and values are valid during the call only.
class IBinaryRecordVisitor
{
public:
  virtual ~IBinaryRecordVisitor() = default;
  virtual void EnterSection(std::string_view name, qint32 index) = 0;
  // Leaves the section entered last.
  virtual void LeaveSection() = 0;
  // A value of a known type; those of a later layout are skipped.
  virtual void Value(std::string_view tag, qint32 index, const TTaggedValue& value) = 0;
};

// Walks the binary form without building sections, for readers of long
// streams that take their values as they come. ok is false for bytes of the
// other form or malformed ones; the visitor may have seen records of them by
// then. The checksum is reported, not enforced.
TDecoded WalkBinary(const QByteArray& bytes, IBinaryRecordVisitor& visitor);

} // namespace TaggedStreamCodec
