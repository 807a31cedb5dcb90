#pragma once
// What the program remembers, while it runs, of the encoder settings and
// metadata chosen per type and format, so that switching a preset away from
// a format and back restores them. Kind 1 entries hold a format's encoder
// settings and bit depth under the format id; kind 0 entries a type's
// metadata blob under the type code. Main thread only; never saved.
#include <QByteArray>
#include <vector>

class TFileDataMemory
{
public:
  enum EKind
  {
    kMetadata = 0,
    kEncoderSettings = 1,
  };
  struct TEntry
  {
    QByteArray blob;
    int bitDepth = 0;
    int code = 0;
    int kind = 0;
  };

  static TFileDataMemory& Instance();

  // Replaces the entry of the code and kind. Codes 0 and 10001 (match the
  // source) are never remembered.
  void Remember(const QByteArray& blob, int bitDepth, int code, int kind);
  // Forgets every metadata entry.
  void ForgetTemporary();
  // The entry of the code and kind, or null.
  const TEntry* Find(int code, int kind) const;
  void Clear() { m_entries.clear(); }

private:
  std::vector<TEntry> m_entries;
};
