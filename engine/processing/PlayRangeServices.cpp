/*
 * Turns the transport's choices and a document's state into the answers playback needs.
 * DefaultPlayRange overlays the skip, loop and loop count choices on a given or remembered range,
 * while the loop and return queries read the same choices only for a document with a view. The key
 * makers work apart from this and join identity and numbers into text that can be compared.
 */
#include "engine/processing/PlayRangeServices.h"

#include "foundation/core/TextConstants.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TransportChoices.h"

#include <QStringList>

namespace {

// The transport's choices count for a document while it is shown.
const TTransportChoices* ShownDocumentChoices(const TAudioObject* document)
{
  // Null is tested before the views are asked for, so callers may pass a null document and get
  // null choices back.
  return document && !document->GetViews().isEmpty() ? TransportChoicesOf(*document) : nullptr;
}

// The transport's skip and loop choices applied to a range of the document.
void ApplyTransportChoices(const TTransportChoices& choices, const TAudioObject& document, TPlayRange& range)
{
  const TMarkerSequence* markers = document.GetMarkerSequence();
  const bool selected = document.HasSelection();
  // The skip mode is overwritten either way, so one carried in by the range never survives.
  if (choices.m_skip)
    range.skipMode = selected ? kPlaySkipSelection : kPlaySkipExclusions;
  else
    range.skipMode = kPlaySkipNone;
  // A selection wins over loop markers, and these win over the whole file. The loop count is set
  // whether or not looping is on: a choice of 3 turns becomes 2 repeats, and 1 turn becomes 0.
  if (choices.m_loop) {
    if (selected)
      range.endMode = kPlayLoopSelection;
    else if (markers && markers->HasTypeInMask(kLoopMarkersMask))
      range.endMode = kPlayLoopMarkers;
    else
      range.endMode = kPlayLoopAll;
  } else if (range.IsLoopMode()) {
    // Only a loop mode is replaced here; an end mode that does not loop stays as the range brought
    // it.
    range.endMode = kPlayEndFile;
  }
  // "nlo" counts the turns, 0 for endless; the range counts the repeats.
  range.SetLoopCount(choices.m_loopCount == 0 ? TPlayRange::kEndlessLoops : choices.m_loopCount - 1);
}

} // namespace

TPlayRange DefaultPlayRange(const TAudioObject& document, const TPlayRange* given)
{
  TPlayRange range = given ? *given : document.GetPlaybackRequest();
  // Unlike the queries below, this does not require a view. Without choices the range goes back
  // unchanged, start mode included.
  if (const TTransportChoices* choices = TransportChoicesOf(document)) {
    ApplyTransportChoices(*choices, document, range);
    range.startMode = kPlayStartCursor;
  }
  return range;
}

bool IsLoopPlayback(const TAudioObject* document, qint32* loopCount)
{
  const TTransportChoices* choices = ShownDocumentChoices(document);
  if (!choices)
    return false;
  // Written even when looping is off, as the raw number of turns with 0 for endless. When there
  // are no choices the caller's variable is left untouched, so it needs a value beforehand.
  if (loopCount)
    *loopCount = choices->m_loopCount;
  return choices->m_loop;
}

bool IsReturnToStartAfterStop(const TAudioObject* document)
{
  const TTransportChoices* choices = ShownDocumentChoices(document);
  if (!choices)
    return false;
  // The anchor comes from the remembered request, so a selection changed since then has no
  // influence, whereas IsReturnToStartAfterThisStop looks at the selection as it is now.
  return document->GetPlaybackRequest().anchorKind == EPlayAnchor::kNone ? choices->m_cursorBackStandard
                                                                         : choices->m_cursorBackAutomated;
}

bool IsReturnToStartAfterThisStop(const TAudioObject& document)
{
  const TTransportChoices* choices = ShownDocumentChoices(&document);
  if (!choices)
    return false;
  return document.HasSelection() ? choices->m_cursorBackAutomated : choices->m_cursorBackStandard;
}

namespace {

QString DocumentKey(const TAudioObject& document, const QStringList& numbers)
{
  QStringList parts{document.GetFileName().qString(), document.GetId().toString()};
  parts += numbers;
  return parts.join(g_dashEx);
}

} // namespace

QString MakePlayRangeKey(const TAudioObject& document, frame_t start, frame_t end, EPlayRangeOptions options)
{
  // Frames 100 to 200 give five parts: file name, id, 100, 200 and the options as a number. A
  // position key has four.
  return DocumentKey(document, {QString::number(start), QString::number(end), QString::number(int(options))});
}

QString MakePlayPositionKey(const TAudioObject& document, frame_t position, EPlayRangeOptions options)
{
  return DocumentKey(document, {QString::number(position), QString::number(int(options))});
}

QString MakeFilePositionKey(const TFileName& fileName, frame_t position)
{
  return fileName.qString() + g_dashEx + QString::number(position);
}
