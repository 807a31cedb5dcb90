#pragma once

// A set of channels: a 64-bit speaker mask (left + right is 3), the channel
// count, a class and a layout type. Class 0 is a plain set whose type follows
// from the count; class 1 is a named layout (type 0 mono, 1 stereo).

#include <QtGlobal>

#include <bit>

class TTaggedOutputStream;
class TTaggedInputStream;

inline int CountBits64(quint64 mask)
{
  return std::popcount(mask);
}
inline int CountBits8(quint64 mask)
{
  return std::popcount(mask & 0xFFu);
}

class TChannelSet
{
public:
  static constexpr qint32 kTypeMono = 0;
  static constexpr qint32 kTypeStereo = 1;
  static constexpr qint32 kTypeOther = 10000;

  TChannelSet() = default;
  // A negative count is recounted from the mask; a zero mask is built from the
  // count (its lowest `count` bits).
  TChannelSet(int count, quint64 mask, qint32 cls = 0, qint32 type = 0);

  // The default mask for the count; class -1 keeps class and type, class 0
  // stores the type that belongs to the count.
  void SetChannelCount(int count, qint32 cls = 0, qint32 type = 0);
  // The mask, with the count recounted from it; class as in SetChannelCount.
  void SetMask(quint64 mask, qint32 cls = 0, qint32 type = 0);
  // Class 1 with the given layout type, its channel count and default mask.
  void SetLayoutType(qint32 type) { SetClassAndType(1, type); }
  void SetClassAndType(qint32 cls, qint32 type);

  int GetChannelCount() const { return m_count; }
  quint64 GetMask() const { return m_mask; }
  qint32 GetClass() const { return m_class; }
  // The stored type, or with byDefault and class 0 the type that belongs to
  // the count.
  qint32 GetType(bool byDefault = false) const;
  bool HasChannel(int n) const { return n >= 0 && n < 64 && ((m_mask >> n) & 1u); }
  // 16 for fewer than 3 channels, else 0.
  int GetDefaultElementFlags() const { return m_count < 3 ? 16 : 0; }

  static quint64 DefaultMaskForCount(int count);
  static qint32 DefaultTypeForCount(int count);
  static int ChannelCountOfLayoutType(qint32 type);

  bool operator==(const TChannelSet&) const = default;

  // Stored form: a section named by the caller with "msk" (64-bit), "cla" and
  // "typ"; the count is recounted from the mask on reading. Read answers
  // false and changes nothing when the section is missing.
  void Write(TTaggedOutputStream& stream, const char* section) const;
  bool Read(TTaggedInputStream& stream, const char* section);

private:
  void ApplyClass(qint32 cls, qint32 type);

  quint64 m_mask = 0;
  qint32 m_count = 0;
  qint32 m_class = 0;
  qint32 m_type = 0;
};
