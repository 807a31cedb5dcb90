#pragma once

#include "engine/plugins/organize/TPluginMenuOptions.h"
#include "engine/plugins/organize/TPluginUserSettings.h"
#include "gui/appkit/TDialog.h"
#include "gui/plugins/PluginSettingsForm.h"

#include <QByteArray>

class QTableWidgetItem;
class TDialogAdapter;
class TPluginTreeModel;

// "Plug-in Settings": on "General" where the start-up scan looks for
// plug-ins and what it skips, and the hosting options; on "Organize" the
// plug-in tree (whose checks and categories change the user settings at
// once), the "new" status and the shape of the plug-in menus, which the
// dialog keeps in a working copy until OK. OK stores everything and
// announces a changed organisation; Cancel restores the user settings as
// they were when the dialog opened.
class TPluginSettingsDialog : public TDialog
{
  Q_OBJECT

public:
  enum EPage
  {
    kPageGeneral = 0,
    kPageOrganize = 1
  };

  TPluginSettingsDialog(QWidget* parent, int page, bool embedded);

  Ui::PluginSettings& Form() { return m_ui; }
  TPluginTreeModel* TreeModel() const { return m_treeModel; }
  const TPluginMenuOptions& WorkingOptions() const { return m_menuOptions; }

  bool CommitData() override;
  void done(int result) override;

public slots:
  void _DisplayIgnoredPlugins();
  void _ClearNew();
  void _OnlyShowNewPlugins(bool checked);
  void _QbxPathInfo();
  void _ResetTree();
  void _ForceRescan();
  void _SortMode();
  void _PluginStats();
  void _LruSize();
  void _UseRecentMenu(bool state);
  void _CompressionThreshold();
  void _AutoSubMenuThreshold();
  void _CompressHiearchy(bool state);
  void _AutoSubMenus(bool state);
  void _MergeSingleMenus(bool state);
  void _CategoryMapChanged(QTableWidgetItem* item);
  void _ClickOnCustomCategory(const QModelIndex& index);
  // Edits the shortcut of the current row's plug-in; reached by its name.
  void _Shortcut();
  void _ClickOnVendorCategory(QTableWidgetItem* item);

private:
  void FillGeneralTab();
  void FillCategoryTable();
  void NormalizeCategoryTable(bool markChanged);
  void RevertUserSettings();
  void ApplyOnlyNew(bool checked);
  QModelIndex ToSource(const QModelIndex& viewIndex) const;

  Ui::PluginSettings m_ui;
  QByteArray m_ignoreListText;
  TPluginTreeModel* m_treeModel = nullptr;
  bool m_tableUpdating = false;
  TPluginMenuOptions m_menuOptions;
  TPluginUserSettingsTable m_userSettingsSnapshot;
  bool m_embedded = false;
};

// Runs the dialog modally on the page (0 "General", 1 "Organize").
void ShowPluginSettingsDialog(QWidget* parent, int page);
// The dialog without its own buttons, inside a host page; closing the host
// keeps the edits.
TDialogAdapter* CreatePluginSettingsPage(QWidget* parent, int page);
