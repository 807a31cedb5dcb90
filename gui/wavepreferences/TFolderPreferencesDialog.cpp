/*
 * Lets the user choose, for two kinds of companion files, between the default folder and one of
 * their own. The constructor builds a row per kind with AddRow, and the rows in m_rows then serve
 * the loading, checking and saving alike. An empty folder name stands for the default in both
 * directions: LoadData turns it into a checked box, and SaveData turns a checked box into it.
 * UpdateRow keeps the folder field in step with its box.
 */
#include "gui/wavepreferences/TFolderPreferencesDialog.h"

#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFolderNameControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString Text(const char* text)
{
  return QCoreApplication::translate("TFolderPreferencesDialog", text);
}

// Gives the place of a kind in m_rows, which has two entries. A kind other than kPeakFiles lands
// in row 0, so a third kind would need a place here and a larger array.
int IndexOf(ECentralFolder kind)
{
  return kind == ECentralFolder::kPeakFiles ? 1 : 0;
}

} // namespace

TFolderPreferencesDialog::TFolderPreferencesDialog(QWidget* parent, bool embedded)
    : TDialog(parent, embedded ? Qt::Widget
                               : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint)
{
  setObjectName("FolderPreferences");
  setWindowTitle(Text("Folders"));
  resize(560, 300);
  setSizeGripEnabled(!embedded);
  // Installed on the dialog first, because AddRow appends its group through layout().
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(Text("These folders are used when the audio files preferences keep the view "
                                "settings or the peak files in an independent folder. Each folder of "
                                "audio files gets a sub-folder of its own there."));
  intro->setObjectName("m_intro");
  intro->setWordWrap(true);
  layout->addWidget(intro);
  // Both rows must be added: LoadData, CommitData and SaveData go through the whole array and use
  // its pointers unchecked. The calls also set the order on screen, above the stretch and the
  // buttons.
  AddRow(ECentralFolder::kViewSettings, Text("View Settings of Audio Files"),
         Text("The folder of the companion files that keep how each audio file was shown (zoom, part "
              "in view, cursor, selection)."));
  AddRow(ECentralFolder::kPeakFiles, Text("Peak Files"),
         Text("The folder of the peak files, from which the waveforms are drawn."));
  layout->addStretch(1);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName("buttonBox");
  layout->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Embedded, the box is hidden but still exists, so ButtonBox() gives a valid pointer in both
  // forms.
  if (embedded)
    m_buttonBox->hide();
  else
    SetCommonButtonIcons();
  SetLabelsWhatsThis();
}

void TFolderPreferencesDialog::AddRow(ECentralFolder kind, const QString& title, const QString& whatsThis)
{
  TFolderRow& row = m_rows[IndexOf(kind)];
  row.kind = kind;
  auto* group = new QGroupBox(title, this);
  group->setWhatsThis(whatsThis);
  auto* groupLayout = new QVBoxLayout(group);
  row.useDefault = new QCheckBox(Text("Default Folder"), group);
  row.useDefault->setWhatsThis(Text("If this is checked, the folder lies in the program's cache."));
  row.folder = new TFolderNameControl(group);
  row.folder->setWhatsThis(whatsThis);
  groupLayout->addWidget(row.useDefault);
  groupLayout->addWidget(row.folder);
  const bool peaks = kind == ECentralFolder::kPeakFiles;
  group->setObjectName(peaks ? "m_peakFiles" : "m_viewSettings");
  row.useDefault->setObjectName(peaks ? "m_peakFilesDefault" : "m_viewSettingsDefault");
  row.folder->setObjectName(peaks ? "m_peakFilesFolder" : "m_viewSettingsFolder");
  layout()->addWidget(group);
  // Captures the kind and looks the row up again at each toggle, so no reference to the local row
  // outlives this method.
  connect(row.useDefault, &QCheckBox::toggled, this, [this, kind] { UpdateRow(Row(kind)); });
}

const TFolderPreferencesDialog::TFolderRow& TFolderPreferencesDialog::Row(ECentralFolder kind) const
{
  return m_rows[IndexOf(kind)];
}

void TFolderPreferencesDialog::UpdateRow(const TFolderRow& row)
{
  const bool useDefault = row.useDefault->isChecked();
  row.folder->setEnabled(!useDefault);
  // The default shows where the files go; a folder the user typed stays
  // while the box is checked and unchecked again.
  row.folder->LineEdit()->setPlaceholderText(
      useDefault ? QDir::toNativeSeparators(TAppSettings::GetMementoFolder()) : QString());
}

void TFolderPreferencesDialog::LoadData()
{
  for (const TFolderRow& row : m_rows) {
    const QString chosen = ChosenCentralFolder(row.kind);
    // The empty text does not reach the control as a path; the box alone expresses the default.
    row.useDefault->setChecked(chosen.isEmpty());
    row.folder->SetFolder(chosen.isEmpty() ? QString() : QDir::cleanPath(chosen));
    // Called directly because toggled fires only on a change: a new box is unchecked, so loading a
    // chosen folder would not set off the connection.
    UpdateRow(row);
  }
}

bool TFolderPreferencesDialog::CommitData()
{
  // Stops at the first folder that fails. Rows with a checked box are skipped, so an unusable text
  // left in a disabled field does not block the dialog.
  for (const TFolderRow& row : m_rows)
    if (!row.useDefault->isChecked() && !row.folder->CheckWarnValid(true)) {
      // Leads the user to the field to correct; returning false before the base call means nothing
      // is committed.
      row.folder->setFocus();
      return false;
    }
  return TDialog::CommitData();
}

void TFolderPreferencesDialog::SaveData()
{
  // The text of a field whose box is checked is not saved, so it lasts only as long as the dialog.
  for (const TFolderRow& row : m_rows)
    ChooseCentralFolder(row.kind, row.useDefault->isChecked() ? QString() : row.folder->GetFolder());
}

void EditFolderPreferences(QWidget* parent)
{
  // Lives on the stack for the length of the modal run, so nothing is left to delete.
  TFolderPreferencesDialog dialog(parent, false);
  RunModalDialog(dialog);
}
