#pragma once
// The form of the plug-in settings dialog: the "General" tab (where the scan
// looks, what it skips, hosting options) and the "Organize" tab (the plug-in
// tree and the "Customize" group that shapes the menus).
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>

class TFolderNameControl;
class QDialog;

namespace Ui {

class PluginSettings
{
public:
  QTabWidget* m_tabs = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  // General
  QWidget* m_generalTab = nullptr;
  QCheckBox* m_useSharedQbxFolder = nullptr;
  QToolButton* toolButton = nullptr;
  QLabel* m_labelextraQbxFolder = nullptr;
  TFolderNameControl* m_extraQbxFolder = nullptr;
  TFolderNameControl* m_extraQbxFolder2 = nullptr;
  TFolderNameControl* m_extraQbxFolder3 = nullptr;
  QLabel* m_labelignoredQbxFolder = nullptr;
  QLineEdit* m_ignoredQbxFolder = nullptr;
  QLabel* m_2000 = nullptr;
  QPlainTextEdit* m_ignoreList = nullptr;
  QPushButton* m_detectAgain = nullptr;
  QCheckBox* m_keepUntilExit = nullptr;
  QCheckBox* m_fasterGraphics = nullptr;
  QGroupBox* m_knobMode = nullptr;
  QRadioButton* m_knobCircular = nullptr;
  QRadioButton* m_knobCircularRel = nullptr;
  QRadioButton* m_knobLinear = nullptr;
  QButtonGroup* m_knobGroup = nullptr;
  // Organize
  QWidget* m_organizeTab = nullptr;
  QToolButton* m_expandAll = nullptr;
  QToolButton* m_collapseAll = nullptr;
  QLineEdit* m_filterPlugins = nullptr;
  QCheckBox* m_onlyShowNew = nullptr;
  QToolButton* toolButton_2 = nullptr;
  QTreeView* m_tree = nullptr;
  QPushButton* m_ignoredPlugins = nullptr;
  QPushButton* m_hyperLink = nullptr;
  QGroupBox* groupBox_4 = nullptr;
  QPushButton* m_resetTreeButton = nullptr;
  QComboBox* m_subMenuSorting = nullptr;
  QGroupBox* m_compressHierarchy = nullptr;
  QLabel* label_3 = nullptr;
  QSpinBox* m_compressHierarchyThreshold = nullptr;
  QGroupBox* m_autoSubMenus = nullptr;
  QLabel* label_4 = nullptr;
  QSpinBox* m_autoSubMenusThreshold = nullptr;
  QCheckBox* m_mergeSubMenus = nullptr;
  QLabel* label = nullptr;
  QTableWidget* m_categoryMap = nullptr;
  QGroupBox* m_useRecentMenu = nullptr;
  QLabel* label_6 = nullptr;
  QSpinBox* m_numRecentPlugins = nullptr;
  QCheckBox* m_lruPerContext = nullptr;

  void setupUi(QDialog* dialog);

private:
  void SetUpGeneralTab(QDialog* dialog);
  void SetUpOrganizeTab();
  void SetUpCustomizeGroup();
};

} // namespace Ui
