/*
 * Builds plug-in keys and the records behind identities; each change makes a new record, so
 * handles copied earlier keep what they had.
 */
#include "engine/processing/TPluginRef.h"

QByteArray MakePluginKey(const QString& name, int type, const QByteArray& uid)
{
  if (type == kPluginTypeQbx3)
    return uid;
  if (name.isEmpty())
    return QByteArray();
  // Type 0 with a unique id is keyed as type 7: "Echo" with id "ab" gives "[echo/7/ab]". Only the
  // key changes; Create still records type 0.
  if (type == 0 && !uid.isEmpty())
    type = kPluginTypeQbx2;
  QByteArray key = "[" + name.toLower().toUtf8() + "/" + QByteArray::number(type);
  if (!uid.isEmpty())
    key += "/" + uid;
  return key + "]";
}

TPluginRef::TPluginRef()
{
  static const std::shared_ptr<const TRecord> s_empty = std::make_shared<const TRecord>();
  m_record = s_empty;
}

TPluginRef TPluginRef::WithKey(const QByteArray& key) const
{
  auto record = std::make_shared<TRecord>(*m_record);
  record->key = key;
  return TPluginRef(std::move(record));
}

TPluginRef TPluginRef::Create(const QString& name, int type, const QByteArray& uid)
{
  auto record = std::make_shared<TRecord>();
  record->name = name;
  record->type = type;
  record->uid = uid;
  record->key = MakePluginKey(name, type, uid);
  return TPluginRef(std::move(record));
}
