/*
 * Answers the codec layer's requests to edit encoder settings by running a modal dialog for each
 * codec. The window id is turned into the parent widget, and the dialog gets the address of the
 * caller's value. True is returned only when the dialog ends as Accepted.
 */
#include "gui/formatdialogs/TCodecSettingsDialogAnswer.h"

#include "framework/appkit/ModalRunner.h"
#include "gui/formatdialogs/FormatLibraryWindow.h"
#include "gui/formatdialogs/TFlacEncodingDialog.h"
#include "gui/formatdialogs/TOggEncodingDialog.h"
#include "gui/formatdialogs/TWavPackEncodingDialog.h"

bool TCodecSettingsDialogAnswer::EditFlacSettings(int64_t windowId, TFlacEncoderSettings& settings)
{
  TFlacEncodingDialog dialog(FormatLibraryWindow(windowId), &settings);
  return RunModalDialog(dialog) == QDialog::Accepted;
}

bool TCodecSettingsDialogAnswer::EditOggSettings(int64_t windowId, TOggEncoderSettings& settings)
{
  TOggEncodingDialog dialog(FormatLibraryWindow(windowId), &settings);
  return RunModalDialog(dialog) == QDialog::Accepted;
}

bool TCodecSettingsDialogAnswer::EditWavPackMode(int64_t windowId, int32_t& mode)
{
  TWavPackEncodingDialog dialog(FormatLibraryWindow(windowId), &mode);
  return RunModalDialog(dialog) == QDialog::Accepted;
}
