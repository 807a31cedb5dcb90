/*
 * Stores a message's attributes in two places: numbers and texts as dynamic properties, objects in
 * a list of their own that holds the references. Setting a number or text replaces any other
 * number or text of that name, but not an object of the same name.
 */
#include "engine/devices/TMessage2.h"

#include <QVariant>

#include <atomic>

namespace {

std::atomic<int> s_live{0};

} // namespace

TMessage2::TMessage2()
{
  ++s_live;
}

TMessage2::~TMessage2()
{
  // Every object attribute, whatever its name: a message holds a reference
  // to each one it was given.
  for (const TObjectAttribute& attribute : m_objects)
    attribute.object->release();
  --s_live;
}

int TMessage2::LiveCount()
{
  return s_live;
}

bool TMessage2::idEquals(const char* id)
{
  return id && m_id == id;
}

ResultCode TMessage2::setInt(const char* name, std::int64_t value)
{
  m_attributes.setProperty(name, QVariant(qint64(value)));
  return resultOk;
}

// The type must match exactly, with no conversion: a value set by setFloat or a missing name gives
// resultFalse and leaves the target untouched.
ResultCode TMessage2::getInt(const char* name, std::int64_t* value)
{
  const QVariant stored = m_attributes.property(name);
  if (stored.userType() != QMetaType::LongLong)
    return resultFalse;
  if (value)
    *value = stored.toLongLong();
  return resultOk;
}

ResultCode TMessage2::setFloat(const char* name, double value)
{
  m_attributes.setProperty(name, QVariant(value));
  return resultOk;
}

ResultCode TMessage2::getFloat(const char* name, double* value)
{
  const QVariant stored = m_attributes.property(name);
  if (stored.userType() != QMetaType::Double)
    return resultFalse;
  if (value)
    *value = stored.toDouble();
  return resultOk;
}

ResultCode TMessage2::setText8(const char* name, const char* text)
{
  m_attributes.setProperty(name, QVariant(QByteArray(text ? text : "")));
  return resultOk;
}

// The member copy keeps the text alive after the local variant goes; the pointer is good until the
// next getText8 on this message.
const char* TMessage2::getText8(const char* name)
{
  const QVariant stored = m_attributes.property(name);
  if (stored.userType() != QMetaType::QByteArray)
    return nullptr;
  m_lastText8 = stored.toByteArray();
  return m_lastText8.constData();
}

ResultCode TMessage2::setText16(const char* name, const char16_t* text)
{
  m_attributes.setProperty(name, QVariant(text ? QString::fromUtf16(text) : QString()));
  return resultOk;
}

const char16_t* TMessage2::getText16(const char* name)
{
  const QVariant stored = m_attributes.property(name);
  if (stored.userType() != QMetaType::QString)
    return nullptr;
  m_lastText16 = stored.toString();
  return reinterpret_cast<const char16_t*>(m_lastText16.utf16());
}

ResultCode TMessage2::setObject(const char* name, FUnknown* object)
{
  if (!name)
    return resultInvalidArgument;
  // Taken before the old reference is released, so setting the same object again cannot destroy it
  // in between. A null object just removes the attribute.
  if (object)
    object->addRef();
  for (auto at = m_objects.begin(); at != m_objects.end(); ++at) {
    if (at->name == name) {
      at->object->release();
      m_objects.erase(at);
      break;
    }
  }
  if (object)
    m_objects.push_back({QByteArray(name), object});
  return resultOk;
}

// No reference is added: the caller must take its own to keep the object beyond the attribute.
FUnknown* TMessage2::getObject(const char* name)
{
  for (const TObjectAttribute& attribute : m_objects)
    if (name && attribute.name == name)
      return attribute.object;
  return nullptr;
}
