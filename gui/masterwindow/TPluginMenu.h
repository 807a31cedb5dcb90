#pragma once

#include "engine/master/MasterSectionSlots.h"

#include <QMap>
#include <QMenu>
#include <QPointer>

namespace MasterSection {

// The menu of a slot row's kind (1 effect slots, 2 final effect /
// dithering, 3 playback processing): the slot commands and the plug-ins
// offered for that kind. One menu per kind, shared by the rows.
class TPluginMenu : public QMenu
{
public:
  TPluginMenu(int kind, QWidget* parent);
  int Kind() const { return m_kind; }
  bool IsDirty() const { return m_dirty; }
  void SetDirty(bool dirty) { m_dirty = dirty; }

  // The slot's enabled and check states of the commands.
  static void PrepareForSlot(QMenu* menu, slotIndex_t slot);
  // Prepares, shows and runs the chosen entry.
  static void ShowForSlot(QMenu* menu, const QPoint& position, slotIndex_t slot);
  // Runs a chosen entry for the slot; an entry without data does nothing.
  static void ExecuteEntry(QMenu* menu, QAction* chosen, slotIndex_t slot);
  // The entry of the menu's own actions with that key.
  static QAction* FindEntry(const QMenu* menu, const QString& key);

private:
  int m_kind;
  bool m_dirty = true;
};

// Keeps the menus for the whole process. A menu goes with the window it
// was first made for; the next request for its kind makes it again.
class TPluginMenuBuilder : public QObject
{
  Q_OBJECT

public:
  static TPluginMenuBuilder& Instance();
  TPluginMenu* GetMenu(int kind, QWidget* parent);
  int BuildCount() const { return m_builds; }

public slots:
  void _UpdatedPluginOrganization();

private:
  TPluginMenuBuilder();
  void Build(TPluginMenu* menu);

  QMap<int, QPointer<TPluginMenu>> m_menus;
  int m_builds = 0;
};

} // namespace MasterSection
