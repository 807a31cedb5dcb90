/*
 * Moves the cursor of a wave document to a position and shows it there, and makes new project
 * documents from a file or from a range of another document. A new document stays in a unique_ptr
 * until TProject::InsertDoc has taken it; only then is it released and returned as a raw pointer,
 * so an earlier failure destroys it and gives null. The mixdown branch differs:
 * TWaveRangeProcessing::MergeChannels receives the placement and delivers the document itself.
 */
#include "gui/waveview/WaveEditorFunctions.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/TApplication.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/document/WaveCreation.h"
#include "model/file/TAudioFile.h"

void ShowPositionInActiveView(TWave* document, frame_t position, int channelKind, bool zoomIn)
{
  if (!document)
    return;
  const quint64 channels = channelKind == 1 ? 1 : channelKind == 2 ? 2 : 3;
  document->SetCursor(channels, position, false, true);
  document->ActivateAnyView();
  // Looked up only after a view was activated, so that there can be an active control to find.
  // Without one the cursor has still moved; only the scrolling and zooming are left out.
  TWaveControl* control = GetActiveWaveControl(document);
  if (!control)
    return;
  TWaveControlUpdateGuard guard(control, true, false);
  if (zoomIn) {
    // Zooms in to one sample per pixel, but not out from a closer view: 300 samples per pixel
    // become 1.0, while 0.25 stays 0.25.
    const double spp = control->GetScene()->GetZoom().m_samplesPerPixel;
    control->ZoomAround(position, control->GetScene()->width() / 2, true, true, spp < 1.0 ? spp : 1.0);
  } else {
    control->ScrollIntoView(document->GetPlaybackPosition(), -1);
  }
}

TWave* OpenWaveIntoProject(const QString& fileName, int mode, std::unique_ptr<TMarkerSequence> markers,
                           const TSamplePattern* pattern, const QUuid& originator,
                           const TFilePlacement& placement)
{
  if (fileName.isEmpty())
    return nullptr;
  TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = TFileName(fileName), .pattern = pattern});
  if (!opened) {
    ShowError(opened.Error());
    return nullptr;
  }
  TAudioFile* file = opened.Value();
  std::unique_ptr<TWave> document;
  // An exception from OpenWave ends in null without a message, whereas a file that cannot be
  // opened has its error shown above.
  try {
    document.reset(OpenWave(file, QString(), std::move(markers), true, mode != 0, pattern));
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!document)
    return nullptr;
  // Set before the insertion, so that the project receives the document with its originator
  // already in place.
  if (!originator.isNull())
    document->SetOriginatorId(originator);
  if (!TProject::Instance().InsertDoc(document.get(), TDocManager::kVisible, placement, 1))
    return nullptr;
  return document.release();
}

TWave* CopyRangeToNewDocument(QWidget* parent, TWave* source, int, int copyFlags, const TFrameRange* range,
                              bool changeChannels, bool subtract, quint64 channels,
                              const TFilePlacement& placement)
{
  if (!source || source->GetLength() <= 0)
    return nullptr;
  // Mixing down needs changeChannels and one of two cases: flag 2 with both channels requested
  // from a file whose mask is exactly 3, or flag 4 with a stereo selection. A request for channel
  // 1 alone with flag 2 is therefore a plain copy.
  const bool mixdown =
      changeChannels && (((copyFlags & 2) && (channels & 3) == 3 && source->GetChannelMask() == 3) ||
                         ((copyFlags & 4) && source->HasStereoSelection()));
  if (mixdown) {
    bool wholeFile = false;
    const TFrameRange mixed = range ? *range : source->GetProcessRange(wholeFile);
    if (parent) {
      parent->raise();
      parent->activateWindow();
    }
    TResult<TWave*> merged =
        TWaveRangeProcessing::MergeChannels(*source, mixed.first, mixed.last, subtract, 0, placement);
    return ShowIfFailed(merged) ? merged.Value() : nullptr;
  }
  // Without a range both ends are -1, which leaves the choice of the range to NewWaveFromRange.
  const frame_t first = range ? range->first : -1;
  const frame_t last = range ? range->last : -1;
  std::unique_ptr<TWave> copy(
      NewWaveFromRange(*source, QString(), changeChannels, first, last, copyFlags, channels));
  if (!copy)
    return nullptr;
  if (!TProject::Instance().InsertDoc(copy.get(), TDocManager::kVisible, placement, 1))
    return nullptr;
  return copy.release();
}

TWave* OpenRangeAsNewWave(TWaveView* view, const TFrameRange* range, quint64 channels, bool changeChannels,
                          bool subtract, const TFilePlacement& placement)
{
  if (!view || !view->GetWave())
    return nullptr;
  // The flags 10 are 8 + 2: bit 2 permits the mixdown of a full stereo request, and the stereo
  // selection case of bit 4 does not apply.
  return CopyRangeToNewDocument(view->window(), view->GetWave(), 0, 10, range, changeChannels, subtract,
                                channels, placement);
}

int GetActiveWaveDisplayType()
{
  TDocumentSignaler* signaler = FindDocumentSignaler(QStringLiteral("Wave"));
  auto* view = signaler ? qobject_cast<TWaveView*>(TView::Of(signaler->ActiveView())) : nullptr;
  return view ? view->GetMainControl()->GetChannelDisplay() : 0;
}
