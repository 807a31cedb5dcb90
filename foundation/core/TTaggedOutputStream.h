#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TString.h"
#include "foundation/core/TTaggedStream.h"

// Writes a tagged stream: collects sections and values in memory and gives
// them as bytes or saves them to a file (layouts in TaggedStreamCodec.h).
// Writing a tag and index again in the same section replaces the value.
class TTaggedOutputStream : public TTaggedStream
{
public:
  TTaggedOutputStream(EStreamMode mode, const QString& header, const TFileName& file = TFileName(),
                      EAutoDelete autoDelete = kNoAutoDelete);

  // Enters the sub-section (created when new); always true.
  bool MoveDown(const char* name, int index = 0);

  void SetValue(bool value, const char* tag, int index = 0);
  void SetValue(int value, const char* tag, int index = 0);
  void SetValue(unsigned value, const char* tag, int index = 0);
  void SetValue(long value, const char* tag, int index = 0);
  void SetValue(unsigned long value, const char* tag, int index = 0);
  void SetValue(long long value, const char* tag, int index = 0);
  void SetValue(unsigned long long value, const char* tag, int index = 0);
  void SetValue(float value, const char* tag, int index = 0);
  void SetValue(double value, const char* tag, int index = 0);
  void SetValue(const QString& value, const char* tag, int index = 0);
  void SetValue(const TString<char16_t>& value, const char* tag, int index = 0);
  void SetValue(const TFileName& value, const char* tag, int index = 0);
  void SetValue(const TString<char>& value, const char* tag, int index = 0);
  void SetValue(const char* value, const char* tag, int index = 0); // 8-bit text
  void SetValue(const QByteArray& value, const char* tag, int index = 0);
  void SetValue(TRgbColor value, const char* tag, int index = 0);
  void SetValue(const QStringList& value, const char* tag, int index = 0);

  // Copies a section of another stream, with everything in it, into the
  // current section (unless one of that name and index is there already).
  void CopySection(TSectionToken section);

  // Ends the writing; later values are ignored.
  void CloseWriting() { m_closed = true; }
  bool IsClosed() const { return m_closed; }

  // The stream in its stored form.
  QByteArray GetAsByteArray() const;

  // Stores the stream into the file, crash-safely: a temporary file in the
  // same folder is written, flushed to disk and renamed over the target, so
  // a failed save leaves the old file intact. With makeBackup the old file
  // is kept as "<name>.bak"; with ensureFolder a missing folder is created;
  // with keepDate the file keeps the modification time of the file it
  // replaces. False when the file cannot be written.
  bool SaveAs(const TFileName& file, bool makeBackup = false, bool ensureFolder = true,
              bool keepDate = false) const;
  // SaveAs the file given at construction.
  bool Save() const { return SaveAs(m_file); }

private:
  void Store(const char* tag, int index, TTaggedValue value);

  TFileName m_file;
  bool m_closed = false;
  TTagNames m_names;
};

// Atomically replaces a file with the bytes (the way every settings, cache
// and preset file of the program is written). False when it cannot.
bool SaveFileAtomically(const QString& fileName, const QByteArray& bytes, bool makeBackup = false,
                        bool ensureFolder = true, bool keepDate = false);
