#pragma once

#include "engine/processing/TPluginFactories.h"
#include "engine/processing/TPluginRef.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>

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

private:
  mutable std::mutex m_mutex;
  QHash<QByteArray, TEntry> m_entries;
};
