/*
 * Keeps the channel count, speaker mask, class and type of a set in step. Setting a count derives
 * the mask and setting a mask derives the count, after which ApplyClass settles class and type.
 * Only the mask, class and type are stored.
 */
#include "model/audio/TChannelSet.h"

#include "foundation/core/TTaggedSectionScope.h"

quint64 TChannelSet::DefaultMaskForCount(int count)
{
  if (count <= 0)
    return 0;
  // Shifting a 64-bit value by 64 is undefined in C++, so a full mask is answered directly.
  if (count >= 64)
    return ~quint64(0);
  // Sets the lowest bits: count 2 gives 3, count 6 gives 63.
  return (quint64(1) << count) - 1;
}

qint32 TChannelSet::DefaultTypeForCount(int count)
{
  if (count == 1)
    return kTypeMono;
  if (count == 2)
    return kTypeStereo;
  return kTypeOther;
}

int TChannelSet::ChannelCountOfLayoutType(qint32 type)
{
  if (type == kTypeMono)
    return 1;
  if (type == kTypeStereo)
    return 2;
  return 0;
}

TChannelSet::TChannelSet(int count, quint64 mask, qint32 cls, qint32 type)
    : m_mask(mask), m_count(count), m_class(cls), m_type(type)
{
  // One missing part is derived from the other; a count of 0 or more passed with a non-zero mask
  // is stored as given.
  if (m_count < 0)
    m_count = CountBits64(m_mask);
  else if (m_mask == 0)
    m_mask = DefaultMaskForCount(m_count);
}

void TChannelSet::ApplyClass(qint32 cls, qint32 type)
{
  if (cls == -1)
    return;
  m_class = cls;
  // Class 0 ignores the type passed in: with two channels it stores kTypeStereo.
  m_type = cls == 0 ? DefaultTypeForCount(m_count) : type;
}

void TChannelSet::SetChannelCount(int count, qint32 cls, qint32 type)
{
  m_count = qMax(count, 0);
  m_mask = DefaultMaskForCount(m_count);
  ApplyClass(cls, type);
}

void TChannelSet::SetMask(quint64 mask, qint32 cls, qint32 type)
{
  m_mask = mask;
  m_count = CountBits64(mask);
  ApplyClass(cls, type);
}

void TChannelSet::SetClassAndType(qint32 cls, qint32 type)
{
  m_class = cls;
  m_type = type;
  // Only mono and stereo imply a count. For another type the answer is 0, and count and mask stay
  // as they were.
  const int count = ChannelCountOfLayoutType(type);
  if (count > 0) {
    m_count = count;
    m_mask = DefaultMaskForCount(count);
  }
}

qint32 TChannelSet::GetType(bool byDefault) const
{
  if (byDefault && m_class == 0)
    return DefaultTypeForCount(m_count);
  return m_type;
}

void TChannelSet::Write(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  stream.SetValue(static_cast<qulonglong>(m_mask), "msk");
  stream.SetValue(static_cast<int>(m_class), "cla");
  stream.SetValue(static_cast<int>(m_type), "typ");
}

bool TChannelSet::Read(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return false;
  m_mask = stream.GetValue(static_cast<qulonglong>(m_mask), "msk");
  m_count = CountBits64(m_mask);
  m_class = stream.GetValue(static_cast<int>(m_class), "cla");
  m_type = stream.GetValue(static_cast<int>(m_type), "typ");
  return true;
}
