#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TString.h"
#include "foundation/core/TTaggedStream.h"

// Reads a tagged stream from a file or bytes (either stored form, found from
// the data). A missing tag, or a value of another type, gives the caller's
// default; a missing section is reported by MoveDown and leaves the stream
// where it was. Tags and sections the caller does not ask for are ignored.
class TTaggedInputStream : public TTaggedStream
{
public:
  // kThrow: malformed input throws a TException; kNoThrow: IsValid() is false.
  enum ECanException
  {
    kNoThrow = 0,
    kThrow = 1
  };
  // kCheck: a wrong integrity word makes the stream not valid.
  enum EChecksum
  {
    kNoChecksum = 0,
    kCheck = 1
  };

  TTaggedInputStream(EStreamMode mode, const TFileName& file, EAutoDelete autoDelete = kNoAutoDelete,
                     ECanException canException = kNoThrow, EChecksum checksum = kCheck);
  TTaggedInputStream(EStreamMode mode, const QByteArray& bytes, EAutoDelete autoDelete = kNoAutoDelete,
                     ECanException canException = kNoThrow, EChecksum checksum = kCheck);

  bool IsValid() const { return m_valid; }
  // Whether the data was converted from an older form while opening; there
  // is one form so far.
  bool WasConverted() const { return false; }
  // The mode found in the data.
  EStreamMode GetStoredMode() const { return m_storedMode; }

  // Enters the sub-section when it exists; otherwise answers false and stays.
  bool MoveDown(const char* name, int index = 0);

  bool GetValue(bool def, const char* tag, int index = 0) const;
  int GetValue(int def, const char* tag, int index = 0) const;
  unsigned GetValue(unsigned def, const char* tag, int index = 0) const;
  long GetValue(long def, const char* tag, int index = 0) const;
  unsigned long GetValue(unsigned long def, const char* tag, int index = 0) const;
  long long GetValue(long long def, const char* tag, int index = 0) const;
  unsigned long long GetValue(unsigned long long def, const char* tag, int index = 0) const;
  float GetValue(float def, const char* tag, int index = 0) const;
  double GetValue(double def, const char* tag, int index = 0) const;
  QString GetValue(const QString& def, const char* tag, int index = 0) const;
  TString<char16_t> GetValue(const TString<char16_t>& def, const char* tag, int index = 0) const;
  TFileName GetValue(const TFileName& def, const char* tag, int index = 0) const;
  TString<char> GetValue(const TString<char>& def, const char* tag, int index = 0) const;
  QByteArray GetValue(const QByteArray& def, const char* tag, int index = 0) const;
  TRgbColor GetValue(TRgbColor def, const char* tag, int index = 0) const;
  QStringList GetValue(const QStringList& def, const char* tag, int index = 0) const;

private:
  void Parse(const QByteArray& bytes, const QString& source, ECanException canException, EChecksum checksum);
  const TTaggedValue* Find(const char* tag, int index, TTaggedValue::EType type) const;
  qint64 Integer(qint64 def, const char* tag, int index, TTaggedValue::EType type) const;

  bool m_valid = false;
  EStreamMode m_storedMode = kBinaryMode;
};
