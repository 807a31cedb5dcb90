/*
 * Keeps the attributes of a message as QVariants in a map keyed by a byte copy of the id, so a
 * later set of an id replaces its value whatever the kind. The getters convert the stored value to
 * the kind asked for instead of checking it. A message makes its list in its constructor and gives
 * back its one reference when it goes, so a list that someone else has retained outlives the
 * message.
 */
#include "engine/plugins/qbx3/TQbxMessage.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// A null id becomes the empty key, so null and "" name the same attribute.
QByteArray Key(const char* id)
{
  return QByteArray(id ? id : "");
}

} // namespace

ResultCode TQbxAttributeList::setInt(AttrID id, std::int64_t value)
{
  m_attributes.insert(Key(id), QVariant::fromValue<qint64>(value));
  return resultOk;
}

ResultCode TQbxAttributeList::getInt(AttrID id, std::int64_t& value)
{
  const auto found = m_attributes.constFind(Key(id));
  if (found == m_attributes.constEnd()) {
    value = 0;
    return resultFalse;
  }
  // Text that is no number converts to 0 and still answers resultOk; only a missing id answers
  // resultFalse.
  value = found->toLongLong();
  return resultOk;
}

ResultCode TQbxAttributeList::setFloat(AttrID id, double value)
{
  m_attributes.insert(Key(id), QVariant(value));
  return resultOk;
}

ResultCode TQbxAttributeList::getFloat(AttrID id, double& value)
{
  const auto found = m_attributes.constFind(Key(id));
  if (found == m_attributes.constEnd()) {
    value = 0;
    return resultFalse;
  }
  value = found->toDouble();
  return resultOk;
}

ResultCode TQbxAttributeList::setString(AttrID id, const Qbx::TChar* text)
{
  m_attributes.insert(Key(id), QVariant(text ? QString::fromUtf16(text) : QString()));
  return resultOk;
}

ResultCode TQbxAttributeList::getString(AttrID id, Qbx::TChar* text, std::uint32_t size)
{
  // The size counts bytes, two per unit: 10 bytes hold 4 units of text and the terminator. A size
  // of 0 or 1 returns early with the buffer untouched, which also keeps units - 1 from wrapping
  // round.
  const std::uint32_t units = size / 2;
  if (!text || units == 0)
    return resultOk;
  const QString value = m_attributes.value(Key(id)).toString();
  const std::uint32_t copied = std::min<std::uint32_t>(static_cast<std::uint32_t>(value.size()), units - 1);
  std::memcpy(text, value.utf16(), copied * sizeof(Qbx::TChar));
  text[copied] = 0;
  return resultOk;
}

ResultCode TQbxAttributeList::setBinary(AttrID id, const void* data, std::uint32_t size)
{
  // The bytes are copied, so the caller's buffer may go after the call; null data stores an empty
  // array whatever the size.
  const QByteArray bytes =
      data ? QByteArray(static_cast<const char*>(data), static_cast<int>(size)) : QByteArray();
  m_attributes.insert(Key(id), QVariant(bytes));
  return resultOk;
}

ResultCode TQbxAttributeList::getBinary(AttrID id, const void*& data, std::uint32_t& size)
{
  const auto found = m_attributes.find(Key(id));
  if (found == m_attributes.end()) {
    data = nullptr;
    size = 0;
    return resultFalse;
  }
  // A value of another kind is replaced in the map by its byte array, because a pointer into a
  // converted temporary would dangle after the return.
  if (found->userType() != QMetaType::QByteArray)
    *found = QVariant(found->toByteArray());
  // The variant's own array, so the pointer lives as long as the attribute.
  const QByteArray& bytes = *static_cast<const QByteArray*>(found->constData());
  data = bytes.constData();
  size = static_cast<std::uint32_t>(bytes.size());
  return resultOk;
}

TQbxMessage::TQbxMessage() : m_attributes(new TQbxAttributeList) {}

TQbxMessage::~TQbxMessage()
{
  m_attributes->release();
}
