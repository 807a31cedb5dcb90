#include "gui/formatdialogs/FormatDialogAnswers.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/formatdialogs/FormatLibraryWindow.h"
#include "gui/formatdialogs/TAacEncodingDialog.h"
#include "gui/formatdialogs/TFlacEncodingDialog.h"
#include "gui/formatdialogs/TMp2Export.h"
#include "gui/formatdialogs/TMp3EncodingDialog.h"
#include "gui/formatdialogs/TOggEncodingDialog.h"
#include "gui/formatdialogs/TWavPackEncodingDialog.h"
#include "gui/formatdialogs/TagEditorAnswer.h"
#include "model/codecs/CodecSettingsRequests.h"

void AddFormatDialogEditors(TInteractionAnswer& answer)
{
  // The encoding settings of FLAC, Ogg Vorbis, WavPack, Layer 2, MP3 and AAC, each
  // over the window the format library was asked from.
  answer.SetSettingsEditor<TFlacSettingsRequest>([](TFlacSettingsRequest& request) {
    TFlacEncodingDialog dialog(FormatLibraryWindow(request.windowId), &request.settings);
    return RunModalDialog(dialog) == QDialog::Accepted;
  });
  answer.SetSettingsEditor<TOggSettingsRequest>([](TOggSettingsRequest& request) {
    TOggEncodingDialog dialog(FormatLibraryWindow(request.windowId), &request.settings);
    return RunModalDialog(dialog) == QDialog::Accepted;
  });
  answer.SetSettingsEditor<TWavPackModeRequest>([](TWavPackModeRequest& request) {
    TWavPackEncodingDialog dialog(FormatLibraryWindow(request.windowId), &request.mode);
    return RunModalDialog(dialog) == QDialog::Accepted;
  });
  answer.SetSettingsEditor<TMp2SettingsRequest>([](TMp2SettingsRequest& request) {
    return EditMp2EncoderSettings(FormatLibraryWindow(request.windowId), request.source, request.block);
  });
  answer.SetSettingsEditor<TMp3SettingsRequest>([](TMp3SettingsRequest& request) {
    return EditMp3EncoderSettings(FormatLibraryWindow(request.windowId), request.source, request.block);
  });
  answer.SetSettingsEditor<TAacSettingsRequest>([](TAacSettingsRequest& request) {
    return RunAacEncodingDialog(FormatLibraryWindow(request.windowId), request.source, &request.settings,
                                request.settings);
  });
  // The Vorbis comments of Ogg and FLAC are edited by the generic tag
  // editor of the metadata layer.
  answer.SetSettingsEditor<TTagEditRequest>(EditTagsInDialog);
  // The ID3 tags of MP3 and AAC are edited as chunks, by the metadata editor.
  answer.SetSettingsEditor<TMetaDataChunksRequest>(EditMetaDataChunksInDialog);
}

void InstallFormatDialogAnswers()
{
  // The questions, file choices, dialogs and progress of the model and the
  // engine, asked here for every folder above.
  AddFormatDialogEditors(InteractionAnswer());
  g_interaction.Install(&InteractionAnswer());
}

void RemoveFormatDialogAnswers()
{
  g_interaction.Install(nullptr);
}
