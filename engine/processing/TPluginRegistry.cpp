/*
 * Keeps a mutex-guarded table of plug-ins by key, beside a list of keys in order of first
 * registration. Both ways of adding normalise vendor and category text and then meet in Insert,
 * while most queries go through Lookup. Resolve tries ever looser matches to turn a stored
 * description into a registered identity. The mutex is not recursive, so no method may call Lookup
 * while holding it.
 */
#include "engine/processing/TPluginRegistry.h"

#include "framework/shell/TCommonTexts.h"

namespace {

// The category a registration stores: the type's group for none.
QString CategoryToStore(const TPluginRef& ref, const QString& category)
{
  return StripEffectCategoryPrefix(category.isEmpty() ? GetPluginTypeGroupName(ref.GetType()) : category);
}

QString VendorToStore(const QString& vendor)
{
  const QString bridgeTag = QStringLiteral("[jbridge]");
  QString v = vendor;
  if (!v.isEmpty()) {
    // Remembered before the text changes, since replacing the whole vendor name also loses the
    // tag. "Acme [jBridge]" is cut to "Acme" and ends as "Acme [32]".
    const bool bridged = v.contains(bridgeTag, Qt::CaseInsensitive);
    if (v.contains(QLatin1String("Vantorell Media"), Qt::CaseInsensitive))
      v = QStringLiteral("Vantorell");
    else if (bridged)
      v = v.remove(bridgeTag, Qt::CaseInsensitive).trimmed();
    if (bridged)
      v += QStringLiteral(" [32]");
  }
  return v.isEmpty() ? CommonTexts().otherVendor : v;
}

} // namespace

QString StripEffectCategoryPrefix(const QString& category)
{
  if (!category.startsWith(QLatin1String("Fx"), Qt::CaseInsensitive))
    return category;
  // "Fx|Delay|Tape" becomes "Delay|Tape", while "FxTools" has no level to keep and falls through
  // to the common text.
  if (category.startsWith(QLatin1String("Fx|"), Qt::CaseInsensitive))
    return category.mid(3);
  return CommonTexts().otherCategory;
}

void TPluginRegistry::AddInternal(const TPluginRef& ref, const QString& vendor, const QString& category,
                                  const TPluginFactories& factories, const QString& specialGroup)
{
  TPluginInfo info;
  info.CreateElement = factories.createElement;
  info.CreateUi = factories.createUi;
  info.CreateOpcodes = factories.createOpcodes;
  info.SpecialGroup = specialGroup;
  info.Category = CategoryToStore(ref, category);
  info.Vendor = vendor.isEmpty() ? CommonTexts().otherVendor : vendor;
  info.Ref = ref;
  Insert(info);
}

void TPluginRegistry::AddExternal(const TPluginRef& ref, const QString& filePath, const QString& vendor,
                                  const QString& category, const QString& specialGroup, bool showVendorPrefix,
                                  bool isNew)
{
  TPluginInfo info;
  info.FilePath = filePath;
  info.Vendor = VendorToStore(vendor);
  info.Category = CategoryToStore(ref, category);
  info.SpecialGroup = specialGroup;
  info.ShowVendorPrefix = showVendorPrefix;
  info.IsNew = isNew;
  info.Ref = ref;
  Insert(info);
}

void TPluginRegistry::Insert(const TPluginInfo& info)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  // Registering a known key again replaces its entry but keeps its place in the order, so the key
  // is never listed twice.
  if (!m_entries.contains(info.Ref.GetKey()))
    m_order << info.Ref.GetKey();
  m_entries.insert(info.Ref.GetKey(), info);
}

bool TPluginRegistry::Lookup(const QByteArray& key, TPluginInfo& entry) const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  // An unknown key yields a default entry, whose empty identity is the sign of a miss; the
  // caller's entry is overwritten either way.
  entry = m_entries.value(key);
  return !entry.Ref.IsEmpty();
}

bool TPluginRegistry::Contains(const QByteArray& key) const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return !key.isEmpty() && m_entries.contains(key);
}

TPluginRef TPluginRegistry::GetRef(const QByteArray& key) const
{
  TPluginInfo entry;
  return Lookup(key, entry) ? entry.Ref : TPluginRef();
}

bool TPluginRegistry::GetCallbacks(const TPluginRef& ref, TPluginFactories& factories) const
{
  // Cleared first, so a miss leaves no factories from an earlier call. A scanned plug-in is found
  // too, but its factories are empty.
  factories = TPluginFactories();
  TPluginInfo entry;
  if (!Lookup(ref.GetKey(), entry))
    return false;
  factories = entry.Factories();
  return true;
}

QString TPluginRegistry::GetFile(const TPluginRef& ref) const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_entries.value(ref.GetKey()).FilePath;
}

int TPluginRegistry::Count() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_entries.size();
}

QList<TPluginInfo> TPluginRegistry::GetEntries() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_entries.values();
}

int TPluginRegistry::CountOfType(int type) const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  int count = 0;
  for (const TPluginInfo& entry : m_entries)
    count += entry.Ref.GetType() == type ? 1 : 0;
  return count;
}

QStringList TPluginRegistry::GetCategories() const
{
  QStringList names;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const TPluginInfo& entry : m_entries)
      if (!entry.Category.isEmpty() && !names.contains(entry.Category))
        names << entry.Category;
  }
  // The names are a local copy by now, so sorting needs no lock and holds up no other caller.
  names.sort(Qt::CaseInsensitive);
  return names;
}

TPluginRef TPluginRegistry::Resolve(const QByteArray& key, const QString& name, int type,
                                    const QByteArray& uid) const
{
  // The former name counts only after a stored key has failed to match, so a plug-in still
  // registered under that key wins.
  const bool formerResampler = name == QLatin1String(kFormerResamplerName);
  const TPluginRef resampler = TPluginRef::Create(QStringLiteral("Resampler"), kPluginTypeBuiltIn);
  if (!key.isEmpty()) {
    TPluginInfo entry;
    if (Lookup(key, entry))
      return entry.Ref;
    if (formerResampler)
      return resampler;
    // The stored key replaces the computed one, so a later registration under it can still be
    // found.
    return TPluginRef::Create(name, type, uid).WithKey(key);
  }
  if (formerResampler)
    return resampler;
  const TPluginRef made = TPluginRef::Create(name, type, uid);
  TPluginInfo entry;
  if (Lookup(made.GetKey(), entry))
    return entry.Ref;
  // Reached when the computed key is unknown, for instance after a rename: "[old/7/ab]" misses
  // "[new/7/ab]", but the id "ab" still matches. The lock is taken only here because the Lookup
  // above takes it itself.
  if (type == kPluginTypeQbx2) {
    std::lock_guard<std::mutex> guard(m_mutex);
    // Walks the ordered list and not the hash, whose order is arbitrary, so that with several
    // matches the earliest registered wins.
    for (const QByteArray& k : m_order) {
      const TPluginRef ref = m_entries.value(k).Ref;
      if (ref.GetType() == kPluginTypeQbx2 && ref.GetUniqueId() == uid)
        return ref;
    }
    // A separate second pass, so a match by id anywhere in the list beats an earlier match by
    // name.
    for (const QByteArray& k : m_order) {
      const TPluginRef ref = m_entries.value(k).Ref;
      if (ref.GetType() == kPluginTypeQbx2 && ref.GetName().compare(name, Qt::CaseInsensitive) == 0)
        return ref;
    }
  }
  return made;
}
