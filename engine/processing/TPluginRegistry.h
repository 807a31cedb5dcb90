#pragma once

#include "engine/processing/TPluginFactories.h"
#include "engine/processing/TPluginRef.h"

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
class TPluginRegistry
{
public:
  struct TEntry
  {
    TPluginRef ref;
    QString vendor;
    QString category;
    QString specialGroup;
    QString filePath;
    TPluginFactories factories;
    bool showVendorPrefix = false;
    bool isNew = false;
  };

  void AddInternal(const TPluginRef& ref, const QString& vendor, const QString& category,
                   const TPluginFactories& factories, const QString& specialGroup = QString());
  void AddExternal(const TPluginRef& ref, const QString& filePath, const QString& vendor,
                   const QString& category, const QString& specialGroup = QString(),
                   bool showVendorPrefix = false, bool isNew = false);

  bool Lookup(const QByteArray& key, TEntry& entry) const;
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
  QList<TEntry> GetEntries() const;
  int CountOfType(int type) const;
  // The non-empty category texts of the registered plug-ins, each once,
  // sorted without regard to case.
  QStringList GetCategoryNames() const;

  // Turns a stored description of a plug-in back into an identity: the
  // registered one under the stored key, else (without a key) the one the
  // name, type and uid compute, else for version 2 plug-ins the first
  // registered with the same uid, then the first with the same name ignoring
  // case. An unknown plug-in keeps the stored identity (and key), so it can
  // be reported missing and saved again unchanged. The former resampler's
  // name means the built-in "Resampler".
  TPluginRef Resolve(const QByteArray& key, const QString& name, int type, const QByteArray& uid) const;

private:
  void Insert(const TEntry& entry);

  mutable std::mutex m_mutex;
  QHash<QByteArray, TEntry> m_entries;
  QList<QByteArray> m_order; // keys in the order they were first entered
};
