/*
 * Connects the metadata dialog to the places that need it without knowing it: a hook for the
 * format dialog, an editor for ID3 requests and a maker for the Info page's pane.
 * InstallMetaDataAnswers registers all three and RemoveMetaDataAnswers takes them back in reverse
 * order. Both editing paths work on a metadata blob and report whether it changed.
 */
#include "gui/metadata/MetaDataAnswers.h"

#include "gui/appkit/TInteractionAnswer.h"
#include "gui/backstage/InfoMetaDataPane.h"
#include "gui/formatdialogs/FormatLibraryWindow.h"
#include "gui/formatdialogs/MetaDataEditorHook.h"
#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/RunMetaDataDialog.h"
#include "gui/metadata/TMetaDataControl.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/TAudioFileFormatConfig.h"

namespace {

constexpr int kMpegLayer3Type = 8;

bool IsId3OnlyType(int type)
{
  return type == kMpegLayer3Type || type == kFileTypeAac;
}

class TMetaDataEditorAnswer : public IMetaDataEditorHook
{
public:
  bool RunMetaDataDialog(QWidget* parent, QByteArray& blob, const TAudioFileFormatConfig& preset,
                         TMetaDataProcessOptions& options, int sampleRate,
                         const QSharedPointer<TContextualVariableSet>& variables) override
  {
    // MP3 and AAC presets get the ID3 page alone and a sample rate of 0; the others get all pages
    // and the real rate.
    const bool id3Only = IsId3OnlyType(preset.FileType());
    // The leading :: is needed: inside this class the plain name would find this member function
    // instead of the dialog's.
    return ::RunMetaDataDialog(parent, preset, blob, id3Only ? kId3Page : AllMetaDataPages, id3Only, options,
                               id3Only ? 0 : sampleRate, variables);
  }
};

TMetaDataEditorAnswer& EditorAnswer()
{
  // Static, because the hook keeps its address until RemoveMetaDataAnswers clears it.
  static TMetaDataEditorAnswer answer;
  return answer;
}

bool EditId3Tags(TId3EditRequest& request)
{
  const TAudioFileFormatConfig preset(TFileTypeInfo(kMpegLayer3Type, kMpegLayer3Type));
  TMetaDataProcessOptions options;
  TFileTypeInfo::InitMetaDataOptions(options);
  // Edited as a copy, so a cancelled dialog leaves the request's bytes as they were.
  QByteArray blob = request.blob;
  if (!::RunMetaDataDialog(FormatLibraryWindow(request.windowId), preset, blob, kId3Page, true, options, 0,
                           nullptr))
    return false;
  request.blob = blob;
  return true;
}

// The metadata window laid out for the Info page.
TInfoMetaDataPane InfoPagePane()
{
  auto* pane = new TMetaDataControl(nullptr, false);
  // The function holds a plain pointer to the pane and may be called only while the pane exists.
  return {pane, [pane](TDocument* document) { pane->ShowDocument(document); }};
}

} // namespace

void InstallMetaDataAnswers()
{
  g_metaDataEditor.Provide(&EditorAnswer());
  InteractionAnswer().SetSettingsEditor<TId3EditRequest>(EditId3Tags);
  SetInfoMetaDataPaneMaker(InfoPagePane);
}

void RemoveMetaDataAnswers()
{
  SetInfoMetaDataPaneMaker(nullptr);
  InteractionAnswer().RemoveSettingsEditor<TId3EditRequest>();
  g_metaDataEditor.Provide(nullptr);
}
