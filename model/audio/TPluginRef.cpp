#include "model/audio/TPluginRef.h"

#include "framework/shell/TCommonTexts.h"

#include <QCoreApplication>

QByteArray MakePluginKey(const QString& name, int type, const QByteArray& uid)
{
  if (type == kPluginTypeQbx3)
    return uid;
  if (name.isEmpty())
    return QByteArray();
  if (type == 0 && !uid.isEmpty())
    type = kPluginTypeQbx2;
  QByteArray key = "[" + name.toLower().toUtf8() + "/" + QByteArray::number(type);
  if (!uid.isEmpty())
    key += "/" + uid;
  return key + "]";
}

QString GetPluginTypeGroupName(int type)
{
  switch (type) {
  case 3:
    return QStringLiteral("Master Section built-in");
  case 4:
    return QStringLiteral("DirectX");
  case 5:
  case 7:
    return CommonTexts().otherCategory;
  case 8:
    return QCoreApplication::translate("Audio", "Offline", "Plug-ins");
  case 9:
    //: A batch processor plug-in type that firstly analyse a file (eg. find peak) then process it (eg.
    //: normalise it)
    return QCoreApplication::translate("Audio", "Offline Multi-Pass");
  case 10:
    //: Type of batch processor plug-in that analyses multiple files then process them in a second step (eg.
    //: equalize the level of all files)
    return QCoreApplication::translate("Audio", "Offline Meta-Pass");
  case 17:
  case 49:
    return QCoreApplication::translate("Audio", "KEDU Plug-ins");
  case 32:
    return QCoreApplication::translate("Audio", "Signal Generator");
  default:
    return QString();
  }
}

TPluginIdentity* GetEmptyPluginIdentity()
{
  // Made under the one-time guard of a local static, with the permanent
  // reference that keeps it alive.
  static TPluginIdentity* const s_empty = [] {
    auto* record = new TPluginIdentity;
    record->refCount.store(1);
    return record;
  }();
  return s_empty;
}

TPluginRef::TPluginRef(TPluginIdentity* record) : m_identity(record)
{
  m_identity->refCount.fetch_add(1, std::memory_order_relaxed);
}

TPluginRef TPluginRef::Create(const QString& name, int type, const QByteArray& uid)
{
  auto* record = new TPluginIdentity;
  InitIdentity(*record, name, type);
  if (!uid.isEmpty()) {
    record->uid = uid;
    record->key = MakePluginKey(name, type, uid);
  }
  return TPluginRef(record);
}

void TPluginRef::InitIdentity(TPluginIdentity& record, const QString& name, int type)
{
  record.refCount.store(0);
  record.key = MakePluginKey(name, type, QByteArray());
  record.name = name;
  record.type = type;
  record.uid.clear();
}

TPluginIdentity* TPluginRef::CopyIdentity(const TPluginIdentity& source)
{
  auto* record = new TPluginIdentity;
  record->key = source.key;
  record->name = source.name;
  record->type = source.type;
  record->uid = source.uid;
  return record;
}

void TPluginRef::InitEmpty()
{
  m_identity = GetEmptyPluginIdentity();
  m_identity->refCount.fetch_add(1, std::memory_order_relaxed);
}

void TPluginRef::InitCopy(const TPluginRef& other)
{
  m_identity = other.m_identity;
  if (m_identity)
    m_identity->refCount.fetch_add(1, std::memory_order_relaxed);
}

void TPluginRef::Assign(const TPluginRef& other)
{
  if (m_identity == other.m_identity)
    return;
  // The new share first: the old record may be the last holder of the
  // other's (when other lives inside something this handle keeps alive).
  TPluginIdentity* taken = other.m_identity;
  if (taken)
    taken->refCount.fetch_add(1, std::memory_order_relaxed);
  Release();
  m_identity = taken;
}

void TPluginRef::Release()
{
  if (m_identity && m_identity->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete m_identity;
  m_identity = nullptr;
}

void TPluginRef::Detach()
{
  TPluginIdentity* copy = CopyIdentity(*m_identity);
  copy->refCount.store(1);
  Release();
  m_identity = copy;
}

TPluginRef TPluginRef::WithKey(const QByteArray& key) const
{
  TPluginRef copy(*this);
  copy.Detach();
  copy.m_identity->key = key;
  return copy;
}
