/*
 * Translates play commands into playback requests. PrepareRequest first settles the document's
 * cursor and play start, then refuses empty or blocking documents, fills the common fields and
 * lets the play kind adjust the range; the caller still has to add the agent. StartChannels skips
 * the play kinds, builds a complete request with its own agent and starts it at once. Both begin
 * by clearing the shared end request of the playback input.
 */
#include "engine/processing/TWavePlaybackStarter.h"

#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TWavePlaybackAgent.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"

#include <algorithm>

TWavePlaybackStarter::EPreparation
TWavePlaybackStarter::PrepareRequest(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                                     frame_t startHint, frame_t length, QObject* view, void* callerData,
                                     const TPlayRange* range, TPlaybackRequest& request)
{
  // Cleared first and raised again only after the early answers below, so a refused rebuild leaves
  // it off.
  SetPlaybackInputEndRequest(false);
  // Playing to the end shares the cursor case; this flag remembers that loop playback must be
  // ignored there.
  const bool toFileEnd = kind == EPlayKind::kFromCursorToEnd;
  if (toFileEnd)
    kind = EPlayKind::kFromCursor;
  const bool rebuildChain = kind == EPlayKind::kRebuildChain;
  if (document.GetViews().isEmpty())
    document.SetCursorPosition(0, false);
  if (!(document.GetStateFlags() & TAudioObject::kStatePlayStartSet))
    document.SetPlayStartPosition(document.GetCursor());
  // A negative hint means none was given, and the document's play start is used instead.
  const frame_t start = std::max<frame_t>(0, startHint >= 0 ? startHint : document.GetPlayStartPosition());
  const frame_t fileLength = document.GetLength();
  // Rebuilding the chain goes on even for an empty file. Both early answers leave the request
  // untouched, though the cursor and play start may already have been set.
  if (!rebuildChain && fileLength == 0)
    return kNothingToPlay;
  if (document.GetBlockingState() != 0)
    return kBlocked;

  request = TPlaybackRequest();
  request.document = &document;
  request.quiet = rebuildChain;
  request.channelMask = document.GetChannelMask();
  request.formatCode = TSampleCollector::kFloatFormat;
  request.outputBits = GetPlaybackOutputBits();
  // A rebuild takes the queue road whatever the document's master section setting is.
  request.queueRoad = (document.GetUseMasterSection() && masterSectionRequest) || rebuildChain;
  request.sourceKind = EPlaybackSourceKind::kAudioFile;
  request.callerValues[0] = view;
  request.callerValues[2] = callerData;
  if (rebuildChain)
    SetPlaybackInputEndRequest(true);

  TPlayRange& played = request.playRange;
  // The caller's range wins over the document's default. The cases below overwrite only some
  // fields, so the others keep the values set here.
  played = range ? *range : DefaultPlayRange(document);
  const frame_t cursor = document.GetCursor();
  const bool selected = document.HasSelection();
  switch (kind) {
  case EPlayKind::kFromCursor: {
    // Near the end (a quarter of a second before the last frame) playing
    // starts over from the file start.
    const frame_t rewind = fileLength - 1 - document.GetSampleRate() / 4;
    // With 480000 frames at 48000 Hz the limit is 467999: a cursor there restarts at 0, one at
    // 467998 plays on. In a file shorter than a quarter of a second the limit is negative, so
    // playing starts at 0.
    played.start = cursor >= rewind ? 0 : cursor;
    played.startMode = kPlayStartExplicit;
    qint32 loops = 0;
    if (toFileEnd) {
      played.endMode = kPlayEndFile;
    } else if (IsLoopPlayback(&document, &loops)) {
      played.endMode = selected ? kPlayLoopSelection : kPlayLoopAll;
      // A count of 3 is stored as 2. Counts below 2 leave the range's own loopCount.
      if (loops >= 2)
        played.loopCount = loops - 1;
    } else {
      played.endMode = kPlayEndFile;
    }
    break;
  }
  case EPlayKind::kStreamPattern:
    // The pattern is the source here, so the document and queue road set above are taken back.
    request.document.clear();
    request.pattern = document.GetSamplePattern();
    request.sourceKind = EPlaybackSourceKind::kCdTrack;
    request.queueRoad = false;
    request.streamOptionByte = 1;
    break;
  case EPlayKind::kFromHintToEnd:
    // A start at or past the end leaves the range as it was.
    if (start < fileLength) {
      document.SetPlayStartPosition(start);
      played.start = start;
      played.startMode = kPlayStartExplicit;
      played.endMode = kPlayEndFile;
    }
    break;
  case EPlayKind::kSelection:
    // Without a selection the range chosen above plays.
    if (selected) {
      document.SetPlayStartPosition(document.GetSelectionStart());
      played.startMode = kPlayStartSelection;
      played.endMode = kPlayEndSelectionEnd;
    }
    break;
  case EPlayKind::kRange:
  case EPlayKind::kLoopRange:
    document.SetPlayStartPosition(start);
    played.start = start;
    // The end is derived from the length: start 1000 and length 500 give 1500.
    played.end = start + length;
    played.startMode = kPlayStartExplicit;
    played.endMode = kind == EPlayKind::kRange ? kPlayEndExplicit : kPlayLoopExplicit;
    break;
  case EPlayKind::kLoop:
    played.start = selected ? document.GetSelectionStart() : cursor;
    played.startMode = kPlayStartExplicit;
    played.endMode = selected ? kPlayLoopSelection : kPlayLoopAll;
    break;
  case EPlayKind::kPrepareOnly:
    request.prepareOnly = true;
    break;
  default:
    // A hint wins over the range's own start mode; only a range that starts at the cursor may
    // resume.
    if (startHint >= 0) {
      played.startMode = kPlayStartExplicit;
      played.start = startHint;
    } else if (played.startMode == kPlayStartCursor) {
      // A playback that goes on where it was left, unless the user moved
      // the cursor meanwhile.
      if (document.IsPlaying() && !document.IsCursorMovedByUser()) {
        played.startMode = kPlayStartExplicit;
        played.start = document.GetResumePosition();
      } else {
        // Playing from the cursor makes it the new resume point.
        document.SetResumePosition(cursor);
      }
    }
    break;
  }
  // This is the start computed before the switch, which can differ from played.start, for instance
  // after a rewind.
  request.playFrom = start;
  request.signalFlag = rebuildChain;
  return kReady;
}

TStatus TWavePlaybackStarter::StartChannels(TWave& document, frame_t position, quint64 channels)
{
  // Like every start: no end request left over from a chain-building pass.
  SetPlaybackInputEndRequest(false);
  if (document.GetBlockingState() != 0)
    return TError{};
  // Nothing from the position to the end (an empty file, or a press past
  // its end): nothing plays, which is no failure. The collector would take
  // a start past the end as the file's start.
  if (position >= document.GetLength())
    return {};
  TPlaybackRequest request;
  request.agent = std::make_unique<TWavePlaybackAgent>();
  request.document = &document;
  // Channels the document's mask lacks are dropped: 3 asked of a document with mask 1 gives 1.
  request.channelMask = channels & document.GetChannelMask();
  request.formatCode = TSampleCollector::kFloatFormat;
  request.outputBits = GetPlaybackOutputBits();
  request.sourceKind = EPlaybackSourceKind::kAudioFile;
  TPlayRange& played = request.playRange;
  played.startMode = kPlayStartOverridePosition;
  // A negative position starts at 0, and both fields must carry the same frame.
  played.start = played.overridePosition = std::max<frame_t>(0, position);
  played.endMode = kPlayEndFile;
  request.playFrom = played.start;
  return ::StartPlayback(request);
}
