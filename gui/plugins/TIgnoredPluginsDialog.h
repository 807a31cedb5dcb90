#pragma once

#include "gui/appkit/TDialog.h"

#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QListWidget;

// "Ignored Plug-ins": the files the last scan found but could not load as
// plug-ins, of which the user picks those to evaluate again at the next
// start. The files already waiting for that start out selected.
class TIgnoredPluginsDialog : public TDialog
{
  Q_OBJECT

public:
  TIgnoredPluginsDialog(QWidget* parent, const QStringList& nonPluginFiles, const QStringList& retestFiles);

  // The full paths of the selected entries, in the list's order of
  // selection.
  QStringList ChosenFiles() const;
  QListWidget* Files() const { return m_files; }
  QDialogButtonBox* ButtonBox() const { return m_buttonBox; }

private:
  QLabel* m_label = nullptr;
  QListWidget* m_files = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
};
