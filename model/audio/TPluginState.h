#pragma once

#include <QByteArray>
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// The state of one plug-in as montage slots and plug-in windows keep it: a
// chunk (or a preset of the newer version) or the parameter values as
// 32-bit floats, with the program name and, for the bank-chunk maker's
// plug-ins, the bank code.
class TPluginState
{
public:
  QString name;
  QByteArray data;
  bool chunk = false;
  bool valid = false;
  qint32 bankCode = 0;

  // Forgets the state; the chunk flag and the bank code stay.
  void Clear();

  // The tagged form, inside a section of the caller's name and index:
  // "na8" name, "chu" chunk, "Bkc" bank code, "val" valid, "dat" data (only
  // when not empty). Reading takes the older "nam" when "na8" is missing,
  // keeps what the record held for a missing "chu" or "val", gives bank 0
  // without "Bkc" and replaces the data only by a non-empty "dat".
  void Write(TTaggedOutputStream& stream, const char* section, int index) const;
  // False when the section is not there (the record is left as it was).
  bool Read(TTaggedInputStream& stream, const char* section, int index);

  // Equal only when both hold a state and every field matches.
  bool operator==(const TPluginState& other) const;
  bool operator!=(const TPluginState& other) const { return !(*this == other); }
};
