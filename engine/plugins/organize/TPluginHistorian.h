#pragma once

#include "engine/plugins/organize/EPluginContext.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// The plug-ins the user inserted last, per plug-in context, most recent
// first (list 0 collects every context), kept across runs in
// "Cache/lru_plugins.txt". The plug-in menus fill their "Recently Used"
// submenu from it. Main thread.
class TPluginHistorian : public QObject
{
  Q_OBJECT

public:
  static constexpr int kMaxEntries = 100;

  // Loads the file (the default one under the settings root when empty).
  explicit TPluginHistorian(const QString& file = QString());
  // Saves the file when a list changed.
  ~TPluginHistorian() override;

  // Records one use: the key moves to the front of the context's list and
  // of list 0.
  void AddPlugin(const QByteArray& key, EPluginContext context);
  const QList<QByteArray>& GetList(EPluginContext context) const;
  bool IsDirty() const { return m_dirty; }
  const QString& GetFileName() const { return m_file; }
  // Writes the file now when dirty; false when it could not be written.
  bool Save();

  static QString DefaultFileName();

Q_SIGNALS:
  void SignalAddedPlugin(QByteArray puid, EPluginContext context);

private:
  void Load();

  QList<QByteArray> m_lists[kPluginContextCount];
  bool m_dirty = false;
  QString m_file;
};

// The process-wide historian, made with the global objects; null before and
// after them.
TPluginHistorian* GetPluginHistorian();
