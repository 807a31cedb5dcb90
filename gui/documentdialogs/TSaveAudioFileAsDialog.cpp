/*
 * Shows the save dialog for audio files and returns the chosen name through the file selector. The
 * class is both the dialog and its own save-as data: the constructor enters its widgets in
 * m_record, through which the inherited data methods reach them. Run fills the controls, shows the
 * dialog and reads the path back, while done checks the input and settles whether the save becomes
 * a copy.
 */
#include "gui/documentdialogs/TSaveAudioFileAsDialog.h"

#include "framework/appkit/TDocument.h"
#include "gui/appkit/DocumentWindow.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TPresetBox.h"

#include <QCoreApplication>

namespace {

// The dialog stands in front of the window that shows the document saved.
QWidget* WindowOfSavedDocument(const TFileSelector& selector)
{
  const auto* document = qobject_cast<const TDocument*>(selector.GetDocument());
  return document ? WindowOfDocument(*document) : nullptr;
}

} // namespace

TSaveAudioFileAsDialog::TSaveAudioFileAsDialog(TFileSelector& selector, const QString& extension,
                                               TSaveMode& mode, bool canSaveCopy)
    : TDialog(WindowOfSavedDocument(selector),
              Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      TAudioFileSaveAsData(&m_record, &selector, &mode, extension, canSaveCopy)
{
  // The widgets must exist before the record is filled, and the record must be filled before
  // InitForWave and UpdateCopyOption work with it.
  setupUi(this);
  m_record.owner = this;
  m_record.saveCopy = m_saveCopy;
  m_record.fileTitle = m_fileTitle;
  m_record.folder = m_folderName;
  m_record.keepFormat = m_keepSettings;
  m_record.formatBox = m_presetBox;
  m_record.info = m_infoLine;
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // The height is fixed at no less than the layout needs, so only the width can be changed.
  setFixedHeight(qMax(height(), minimumSizeHint().height()));

  InitForWave(selector.GetDocument(), this);
  SetMainPresetBox(m_presetBox);
  // clicked comes from the user alone; a box checked by code does not count as the user's wish.
  connect(m_saveCopy, &QCheckBox::clicked, this, &TSaveAudioFileAsDialog::_UserWantsCopy);
  UpdateCopyOption();

  // The selector's caption wins. Otherwise a mode text such as "Mix" gives "Save Audio File
  // (Mix)".
  QString title = selector.Caption();
  if (title.isEmpty()) {
    title = QCoreApplication::translate("SaveAudioFileAs", "Save Audio File");
    if (!mode.text.isEmpty())
      title += QStringLiteral(" (") + mode.text + QLatin1Char(')');
  }
  setWindowTitle(title);
  SetStartFocus(m_fileTitle);
  m_fileTitle->setFocus();
}

void TSaveAudioFileAsDialog::_UserWantsCopy(bool state)
{
  SetUserWantsCopy(state);
  UpdateCopyOption();
}

void TSaveAudioFileAsDialog::AfterLoadPreset()
{
  // A loaded preset can bring another format, so the name gets its extension before the copy
  // option is worked out anew.
  ApplyExtensionToName();
  UpdateCopyOption();
}

void TSaveAudioFileAsDialog::done(int result)
{
  if (result == Accepted) {
    // Both controls tell the user themselves what is wrong.
    if (!m_folderName->CheckWarnValid(true) || !m_fileTitle->CheckWarnValidFileTitle(true))
      return;
    // A checked but disabled box does not count. The kind is written to the caller's mode, which
    // this method leaves alone on cancel.
    if (m_saveCopy->isEnabled() && m_saveCopy->isChecked())
      Mode()->kind = TSaveMode::kSaveCopy;
  }
  TDialog::done(result);
}

bool TSaveAudioFileAsDialog::Run(TFileSelector& selector)
{
  // Cleared first, so that after a cancel or an unusable name the selector holds no old choice.
  selector.SetFileNames({});
  Begin(selector.GetDocument());
  if (RunModalDialog(*this) != QDialog::Accepted)
    return false;
  const TFileName name = ChosenPath();
  if (name.IsEmpty())
    return false;
  selector.SetFileNames({name});
  return true;
}
