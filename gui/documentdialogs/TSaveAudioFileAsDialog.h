#pragma once
// The "Save Audio File" dialog: the name, the folder, the output format
// (whose edit command opens the format dialog), the options to save a copy
// and to keep the format for the next time, and a line that tells what
// will become of the audio in the editor. The document framework runs it
// through the file selector in place of a file dialog.
#include "framework/appkit/TFileSelector.h"
#include "gui/appkit/TDialog.h"
#include "gui/documentdialogs/SaveAudioFileAsForm.h"
#include "gui/documentdialogs/TAudioFileSaveAsData.h"

class TSaveAudioFileAsDialog : public TDialog,
                               public TAudioFileSaveAsData,
                               public TSpecialFileSelector,
                               public Ui::SaveAudioFileAs
{
  Q_OBJECT
public:
  using Ui::SaveAudioFileAs::m_presetBox;

  TSaveAudioFileAsDialog(TFileSelector& selector, const QString& extension, TSaveMode& mode,
                         BSaveAsCanSaveCopy canSaveCopy);

  void done(int result) override;
  // Shows the proposal, runs the dialog and hands the chosen name to the
  // selector; false when cancelled.
  bool Run(TFileSelector& selector) override;

protected:
  void AfterLoadPreset() override;

private slots:
  void _UserWantsCopy(bool state);

private:
  TSaveAsWidgets m_record;
};
