#pragma once

#include "framework/appkit/CentralFolders.h"
#include "gui/appkit/TDialog.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class TFolderNameControl;

// The folder preferences "Folders": where the companion files of the view
// settings and the peak files lie when the audio files preferences keep
// them in an independent folder. Each is the cache's default folder or one
// the user chose, which must be whole, a folder and writable (it is made
// when the user agrees). Modal from the audio files preferences' "Edit..."
// buttons (EditFolderPreferences), embedded in the Preferences page without
// buttons.
class TFolderPreferencesDialog : public TDialog
{
  Q_OBJECT
public:
  TFolderPreferencesDialog(QWidget* parent, bool embedded);

  struct TFolderRow
  {
    ECentralFolder kind;
    QCheckBox* useDefault = nullptr;
    TFolderNameControl* folder = nullptr;
  };
  const TFolderRow& Row(ECentralFolder kind) const;
  QDialogButtonBox* ButtonBox() const { return m_buttonBox; }

protected:
  void LoadData() override;
  // A chosen folder that cannot take files keeps the dialog open.
  bool CommitData() override;
  void SaveData() override;

private:
  void AddRow(ECentralFolder kind, const QString& title, const QString& whatsThis);
  void UpdateRow(const TFolderRow& row);

  TFolderRow m_rows[2];
  QDialogButtonBox* m_buttonBox = nullptr;
};

// Lets the user edit the folder preferences in a dialog of their own.
void EditFolderPreferences(QWidget* parent);
