#include "engine/processing/TPluginRegistry.h"

void TPluginRegistry::AddInternal(const TPluginRef& ref, const QString& vendor, const QString& category,
                                  const TPluginFactories& factories, const QString& specialGroup)
{
  TEntry entry;
  entry.ref = ref;
  entry.vendor = vendor;
  entry.category = category;
  entry.specialGroup = specialGroup;
  entry.factories = factories;
  Insert(entry);
}

void TPluginRegistry::AddExternal(const TPluginRef& ref, const QString& filePath, const QString& vendor,
                                  const QString& category, const QString& specialGroup, bool showVendorPrefix,
                                  bool isNew)
{
  TEntry entry;
  entry.ref = ref;
  entry.filePath = filePath;
  entry.vendor = vendor;
  entry.category = category;
  entry.specialGroup = specialGroup;
  entry.showVendorPrefix = showVendorPrefix;
  entry.isNew = isNew;
  Insert(entry);
}

void TPluginRegistry::Insert(const TEntry& entry)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  if (!m_entries.contains(entry.ref.GetKey()))
    m_order << entry.ref.GetKey();
  m_entries.insert(entry.ref.GetKey(), entry);
}

bool TPluginRegistry::Lookup(const QByteArray& key, TEntry& entry) const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  entry = m_entries.value(key);
  return !entry.ref.IsEmpty();
}

bool TPluginRegistry::Contains(const QByteArray& key) const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return !key.isEmpty() && m_entries.contains(key);
}

TPluginRef TPluginRegistry::GetRef(const QByteArray& key) const
{
  TEntry entry;
  return Lookup(key, entry) ? entry.ref : TPluginRef();
}

bool TPluginRegistry::GetCallbacks(const TPluginRef& ref, TPluginFactories& factories) const
{
  factories = TPluginFactories();
  TEntry entry;
  if (!Lookup(ref.GetKey(), entry))
    return false;
  factories = entry.factories;
  return true;
}

QString TPluginRegistry::GetFile(const TPluginRef& ref) const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_entries.value(ref.GetKey()).filePath;
}

int TPluginRegistry::Count() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_entries.size();
}

QList<TPluginRegistry::TEntry> TPluginRegistry::GetEntries() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_entries.values();
}

int TPluginRegistry::CountOfType(int type) const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  int count = 0;
  for (const TEntry& entry : m_entries)
    count += entry.ref.GetType() == type ? 1 : 0;
  return count;
}

QStringList TPluginRegistry::GetCategoryNames() const
{
  QStringList names;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const TEntry& entry : m_entries)
      if (!entry.category.isEmpty() && !names.contains(entry.category))
        names << entry.category;
  }
  names.sort(Qt::CaseInsensitive);
  return names;
}

TPluginRef TPluginRegistry::Resolve(const QByteArray& key, const QString& name, int type,
                                    const QByteArray& uid) const
{
  const bool formerResampler = name == QLatin1String(kFormerResamplerName);
  const TPluginRef resampler = TPluginRef::Create(QStringLiteral("Resampler"), kPluginTypeBuiltIn);
  if (!key.isEmpty()) {
    TEntry entry;
    if (Lookup(key, entry))
      return entry.ref;
    if (formerResampler)
      return resampler;
    return TPluginRef::Create(name, type, uid).WithKey(key);
  }
  if (formerResampler)
    return resampler;
  const TPluginRef made = TPluginRef::Create(name, type, uid);
  TEntry entry;
  if (Lookup(made.GetKey(), entry))
    return entry.ref;
  if (type == kPluginTypeQbx2) {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const QByteArray& k : m_order) {
      const TPluginRef ref = m_entries.value(k).ref;
      if (ref.GetType() == kPluginTypeQbx2 && ref.GetUniqueId() == uid)
        return ref;
    }
    for (const QByteArray& k : m_order) {
      const TPluginRef ref = m_entries.value(k).ref;
      if (ref.GetType() == kPluginTypeQbx2 && ref.GetName().compare(name, Qt::CaseInsensitive) == 0)
        return ref;
    }
  }
  return made;
}
