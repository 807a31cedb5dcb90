/*
 * Runs the format dialog on the caller's selection and compares the result with copies taken
 * beforehand, to report a real change and remember a changed format for the context.
 */
#include "gui/formatdialogs/EditAudioFileFormat.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/formatdialogs/MetaDataEditorHook.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "model/formats/RecentAudioFileFormats.h"

TProvidedService<IMetaDataEditorHook> g_metaDataEditor("gui/formatdialogs: metadata editor");

bool EditAudioFileFormat(QWidget* parent, const QByteArray& context, TAudioFileFormatSelection& selection,
                         const TSamplePattern* source, int options,
                         const QSharedPointer<TContextualVariableSet>& contextData, int multiRequest,
                         bool* presetSaved)
{
  TAudioFileFormatConfig before(*selection.format);
  before.LinkEncoding(nullptr);
  before.LinkAttributes(nullptr);
  const TMultiAudioFileFormatConfig multiBefore(selection.multi);
  // Taken before the request is applied, so a switch it makes counts as a change: from false,
  // request 2 and a plain OK return true.
  const bool useMultiBefore = selection.useMulti;
  if (multiRequest == 2)
    selection.useMulti = true;
  else if (multiRequest == 1)
    selection.useMulti = false;

  TAudioFileFormatDialog dialog(parent, selection, source, options, contextData);
  const bool accepted = RunModalDialog(dialog) == QDialog::Accepted;
  // Reported even after Cancel, since a preset may have been saved before.
  if (presetSaved)
    *presetSaved = dialog.PresetSaved();
  if (!accepted)
    return false;
  if (selection.format->Compare(before) != 0) {
    AddRecentFormat(context, *selection.format);
    return true;
  }
  return selection.useMulti != useMultiBefore || selection.multi.Compare(multiBefore) != 0;
}
