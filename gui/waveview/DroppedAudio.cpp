#include "gui/waveview/DroppedAudio.h"

#include "foundation/core/TFileNameList.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TApplication.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/WaveEditorFunctions.h"
#include "model/audio/TAudioRegion.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveClipboard.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/WaveDocumentDrag.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <bit>
#include <exception>

namespace {

// The copy takes the range and the channels given (not the source's own
// selection).
constexpr int kCopyGivenRangeAndChannels = TWave::kCopyGivenRange | 0x2;

// The dropped URLs that name existing local audio files; anything else
// (remote URLs, folders, other kinds of files) is no audio to drop.
TFileNameList DroppedAudioFiles(const QMimeData& data)
{
  TFileNameList files;
  for (const QUrl& url : data.urls())
    if (url.isLocalFile()) {
      const TFileName name(url.toLocalFile());
      if (IsOpenableForeignAudioFile(name))
        files.append(name);
    }
  return files;
}

// A document opened for the drop alone goes again when the drop is over,
// whatever its outcome, unless it was open before or is shown by then.
class TOpenedForDrop
{
public:
  TOpenedForDrop() = default;
  TOpenedForDrop(const TOpenedForDrop&) = delete;
  TOpenedForDrop& operator=(const TOpenedForDrop&) = delete;
  ~TOpenedForDrop()
  {
    if (m_document && m_document->GetViews().isEmpty())
      m_document->DeleteSelf();
  }
  void Set(TWave* document, bool wasOpen) { m_document = wasOpen ? nullptr : document; }
  bool IsOnlyForDrop() const { return m_document != nullptr; }

private:
  TWave* m_document = nullptr;
};

// Without a target: the range of the source as a new audio file; a moved
// range of audio-range data leaves its file through the edit clipboard.
bool OpenAsNewDocument(TWave& source, const TFrameRange& range, quint64 sourceChannels, bool cut,
                       QWidget* parent, bool merge, const TFilePlacement& placement)
{
  if (!cut)
    return CopyRangeToNewDocument(parent, &source, 0, kCopyGivenRangeAndChannels, &range, merge, false,
                                  sourceChannels, placement) != nullptr;
  source.SetSelection(range.first, range.last, sourceChannels, true, true);
  if (!ShowIfFailed(TWaveClipboard::Cut(source, true)))
    return false;
  TWave* clipboard = AudioClipboardDocument();
  if (!clipboard)
    return false;
  // The cut channels lie packed in the clipboard's first channels.
  const int cutChannels = std::popcount(sourceChannels & source.GetChannelMask());
  const TFrameRange cutRange(0, range.last - range.first);
  return CopyRangeToNewDocument(parent, clipboard, 0, kCopyGivenRangeAndChannels, &cutRange, merge, false,
                                (quint64(1) << cutChannels) - 1, placement) != nullptr;
}

} // namespace

bool CarriesDroppableAudio(const QMimeData* data, const TWave* exclude)
{
  return data && (IsWaveDocumentDrag(data, exclude) || HasAudioRangeMimeData(data) ||
                  !DroppedAudioFiles(*data).isEmpty());
}

bool InsertDroppedAudio(const QMimeData* data, Qt::DropAction action, TWave* target, quint64 targetChannels,
                        frame_t position, bool snap, QWidget* parent, bool merge, bool keepSource,
                        const TFilePlacement& placement)
{
  if (!data)
    return false;
  const bool documentDrag = IsWaveDocumentDrag(data);
  const bool rangeData = HasAudioRangeMimeData(data);
  if (!documentDrag && !data->hasUrls() && !rangeData)
    return false;
  TFileNameList files = DroppedAudioFiles(*data);
  if (!documentDrag && files.isEmpty() && !rangeData)
    return false;

  TAudioRegion region;
  TFileName regionFile;
  ParseAudioRangeMimeData(data, region, regionFile);
  const bool wholeFile = region.fullRange && !documentDrag;
  // A range names its file only when that is an existing local audio file.
  if (!IsOpenableForeignAudioFile(regionFile))
    regionFile = TFileName();
  if (files.isEmpty() && !regionFile.IsEmpty())
    files.append(regionFile);

  TWave* source = GetDraggedWave(data);
  if (source && source == target && !rangeData)
    return false;
  if (!files.isEmpty() && target && !rangeData && target->IsAttachedTo(files.first()))
    return false;

  TOpenedForDrop opened;
  if (!source) {
    if (files.isEmpty())
      return false;
    TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(kDocTypeWave);
    if (!factory)
      return false;
    bool wasOpen = false;
    const TFileName& name = regionFile.IsEmpty() ? files.first() : regionFile;
    const TResult<TDocument*> document = TDocManager::Instance().OpenDocument(
        factory, name, nullptr, TDocManager::kHidden, false, 1, nullptr, placement, &wasOpen);
    if (!document) {
      ShowError(document.Error());
      return false;
    }
    source = qobject_cast<TWave*>(document.Value());
    if (!source)
      return false;
    opened.Set(source, wasOpen);
  }

  // The region's range, within the source; without one the whole source.
  const frame_t last = source->GetLength() - 1;
  const TFrameRange range = region.end >= region.start
                                ? TFrameRange(std::max<frame_t>(region.start, 0), std::min(region.end, last))
                                : TFrameRange(0, last);
  if (range.IsEmpty())
    return false;
  if (!target && wholeFile) {
    TWaveProcessRules::ShowRangeInView(*source, &range, -1, true, placement, 0.0);
    return true;
  }
  const quint64 sourceChannels = rangeData ? quint64(region.channels) : ~quint64(0);
  // What leaves a file opened only for the drop would go with it unsaved.
  const Qt::DropAction effective = opened.IsOnlyForDrop() ? Qt::CopyAction : action;
  if (target)
    return ShowIfFailed(TWavePaste::InsertAudioAt(*source, effective, sourceChannels, range, *target,
                                                  targetChannels, position, snap));
  try {
    const bool cut = effective == Qt::MoveAction && rangeData && !keepSource;
    return OpenAsNewDocument(*source, range,
                             rangeData ? sourceChannels & source->GetChannelMask() : source->GetChannelMask(),
                             cut, parent, merge, placement);
  } catch (const std::exception& error) {
    TApplication::WarnUser(error);
    return false;
  }
}
