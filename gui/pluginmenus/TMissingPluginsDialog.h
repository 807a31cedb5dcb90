#pragma once

#include "engine/plugins/presets/MissingPlugins.h"
#include "gui/appkit/TDialog.h"

#include <QPoint>
#include <QVariant>

#include <functional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QTableWidget;
class QTextBrowser;

// "Missing plug-ins in %1": for each plug-in a montage names that is not
// installed, the user picks a replacement from the montage's plug-in menu
// of the chain that uses it, or the removal of its slots. Replacements
// chosen before are proposed, and with "Save Replacements as Default" the
// new ones are remembered. Modal, main thread.
class TMissingPluginsDialog : public TDialog
{
  Q_OBJECT

public:
  // Shows the menu of the chain at the position and answers the data of the
  // chosen entry (an invalid value when nothing was chosen).
  using TMenuChooser = std::function<QVariant(EPluginContext chain, const QPoint& position)>;

  TMissingPluginsDialog(QWidget* parent, const QString& montageFileName, TMissingPluginTable& missing,
                        const TMissingPluginUses& uses);

  // For the tests: answers the menus in place of the user.
  void SetMenuChooser(TMenuChooser chooser) { m_chooser = std::move(chooser); }

  QTableWidget* Table() const { return m_table; }
  QTextBrowser* Details() const { return m_pluginInfo; }
  QCheckBox* SaveAsDefault() const { return m_saveAsDefault; }
  QDialogButtonBox* ButtonBox() const { return m_buttonBox; }

  void accept() override;

public slots:
  void _ItemClicked(int row, int column);
  void _OnUpdatedSelectionModel();

private:
  void ShowReplacement(int row);

  TMissingPluginTable& m_missing;
  const TMissingPluginUses& m_uses;
  TMenuChooser m_chooser;
  QLabel* m_label = nullptr;
  QTableWidget* m_table = nullptr;
  QTextBrowser* m_pluginInfo = nullptr;
  QCheckBox* m_saveAsDefault = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
};

// Runs the dialog modally; true when the user accepted it with OK, the
// replacements then being in the table.
bool RunMissingPluginsDialog(QWidget* parent, const QString& montageFileName, TMissingPluginTable& missing,
                             const TMissingPluginUses& uses);

// The "saveAsDefault" value of the setting "MissingPlugins".
bool& MissingPluginsSaveAsDefault();
