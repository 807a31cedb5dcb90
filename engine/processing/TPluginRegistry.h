#pragma once

#include "engine/processing/TPluginFactories.h"
#include "model/audio/TPluginRef.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>

// The name of the resampler plug-in that stored descriptions of older
// versions may still carry; it now means the built-in "Resampler".
inline constexpr const char* kFormerResamplerName = "Resampler Classic";

// The audio engine's table from plug-in key to what it knows of the plug-in:
// the factories of a built-in processor or the file of a scanned plug-in.
// Lookups copy out; no caller keeps a pointer into the table.
// What the registry knows of one plug-in: the creators of a built-in
// processor or the file of a scanned plug-in, and how menus group it. An
// empty entry has no creators, empty texts, the empty identity and both
// flags false. Entries are values: copies share the texts and the identity.
struct TPluginInfo
{
  TPluginFactories::FnCreateElement CreateElement;
  TPluginFactories::FnCreateUi CreateUi;
  TPluginFactories::FnCreateOpcodes CreateOpcodes;
  QString FilePath;     // empty for built-ins
  QString SpecialGroup; // "Master Section built-in", "Special", "Legacy" or empty
  QString Vendor;
  QString Category;              // levels separated by "|"
  TPluginRef Ref;                // its key is the entry's key
  bool ShowVendorPrefix = false; // a member of a shell file: the name shown carries the vendor
  bool IsNew = false;

  TPluginFactories Factories() const { return {CreateElement, CreateUi, CreateOpcodes}; }
};

// A category "Fx|…" without its "Fx|", a bare "Fx…" the common "Other
// category" text (case ignored both times); any other category as it is.
QString StripEffectCategoryPrefix(const QString& category);

// The audio engine's table from plug-in key to what it knows of the plug-in.
// Lookups copy out; no caller keeps a pointer into the table.
class TPluginRegistry
{
public:
  // A built-in processor: an empty vendor is the common "Other vendor"
  // text, an empty category the group of the identity's type.
  void AddInternal(const TPluginRef& ref, const QString& vendor, const QString& category,
                   const TPluginFactories& factories, const QString& specialGroup = QString());
  // A scanned plug-in, with the vendor rules: "Vantorell Media" is
  // "Vantorell", a "[jbridge]" tag becomes " [32]", an empty vendor the
  // common "Other vendor" text (the scan names the maker for files of its
  // legacy folder); the category as for a built-in.
  void AddExternal(const TPluginRef& ref, const QString& filePath, const QString& vendor,
                   const QString& category, const QString& specialGroup = QString(),
                   bool showVendorPrefix = false, bool isNew = false);

  bool Lookup(const QByteArray& key, TPluginInfo& entry) const;
  bool Contains(const QByteArray& key) const;
  // The registered identity under the key, or the empty one.
  TPluginRef GetRef(const QByteArray& key) const;
  // The three factories of a built-in processor; false (and none) when its
  // key is not registered.
  bool GetCallbacks(const TPluginRef& ref, TPluginFactories& factories) const;
  bool HasFile(const TPluginRef& ref) const { return !GetFile(ref).isEmpty(); }
  QString GetFile(const TPluginRef& ref) const;
  int Count() const;
  // A copy of every entry, in no particular order (the plug-in menus and
  // the plug-in settings walk them).
  QList<TPluginInfo> GetEntries() const;
  int CountOfType(int type) const;
  // The non-empty category texts of the registered plug-ins, each once,
  // sorted without regard to case.
  QStringList GetCategories() const;

  // Turns a stored description of a plug-in back into an identity: the
  // registered one under the stored key, else (without a key) the one the
  // name, type and uid compute, else for version 2 plug-ins the first
  // registered with the same uid, then the first with the same name ignoring
  // case. An unknown plug-in keeps the stored identity (and key), so it can
  // be reported missing and saved again unchanged. The former resampler's
  // name means the built-in "Resampler".
  TPluginRef Resolve(const QByteArray& key, const QString& name, int type, const QByteArray& uid) const;

private:
  void Insert(const TPluginInfo& info);

  mutable std::mutex m_mutex;
  QHash<QByteArray, TPluginInfo> m_entries;
  QList<QByteArray> m_order; // keys in the order they were first entered
};
