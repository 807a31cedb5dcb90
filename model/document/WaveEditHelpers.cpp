/*
 * Serves the editor around a document: it announces the chosen marker to the transport, words a
 * refusal, empties the undo history and estimates what emptying it would free. The estimate runs
 * in two passes: first it counts how often the kept undo steps use an audio file, then it compares
 * those counts with the user counts of the open files.
 */
#include "model/document/WaveEditHelpers.h"

#include "model/audio/TMarker.h"
#include "model/document/TAudioFileSegment.h"
#include "model/document/TWave.h"
#include "model/document/TWaveTransportNotices.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>

void SetTransportMarkerAnchor(TWave* document, const TMarker* marker)
{
  if (document && marker)
    emit TWaveTransportNotices::Instance().SignalMarkerSelected(document, marker->GetUniqueId());
}

TError NoAudioRangeRefusal()
{
  return TError{QCoreApplication::translate("TWave", "Please select an audio range.")};
}

void ClearUndoHistory(TWave& document)
{
  bool savedStateLost = false;
  {
    QMutexLocker lock(document.GetMutex());
    document.ClearUndoRedoMementos(false, &savedStateLost);
  }
  // The flag was filled under the lock; the status change runs after the mutex is released.
  if (savedStateLost)
    document._SetChangedStatus(true);
}

TUndoHistoryResources CountUndoHistoryResources(const TWave& document)
{
  TUndoHistoryResources resources;
  resources.undoStages = document.GetNumUndoableOperations();
  resources.redoStages = document.GetNumRedoableOperations();
  resources.memoryBytes = document.GetInvolvedUndoMemory();

  // A step keeps the segments its edits replaced (its own); a whole list
  // it shares with others or with the document counts once, and one the
  // document still shows frees nothing.
  QHash<const TAudioFile*, int> usesInSteps;
  const auto count = [&](const TAbstractAudioFileSegment& segment) {
    if (const auto* fileSegment = dynamic_cast<const TAudioFileSegment*>(&segment))
      if (const TAudioFile* file = fileSegment->GetFile())
        ++usesInSteps[file];
  };
  // A set, so two steps sharing a list with two segments of one file yield 2 uses, not 4.
  QSet<const TWaveChannelList*> lists;
  const TSharedWaveChannels current = document.Channels().Share();
  document.ForEachMemento([&](const TUndoMemento& memento) {
    const auto* step = dynamic_cast<const TWaveUndoMemento*>(&memento);
    if (!step || !step->HasAudioPart())
      return;
    // A step with its own kept segments is counted through them, and its channel list is left
    // aside.
    if (step->Audio().step)
      step->Audio().step->ForEachKeptSegment(count);
    else if (step->Audio().channels && step->Audio().channels != current)
      lists.insert(step->Audio().channels.get());
  });
  for (const TWaveChannelList* list : lists)
    for (const TVirtualWave& channel : *list)
      channel.ForEachSegment([&](TAbstractAudioFileSegment& segment) {
        count(segment);
        return false; // on to the next segment
      });
  if (usesInSteps.isEmpty())
    return resources;

  // Only while counting: files come and go on other threads.
  TAudioFile::ForEachOpenAudioFile([&](TAudioFile& file) {
    const int uses = usesInSteps.value(&file, 0);
    // Equal counts mean that the steps are the sole users: 3 uses and 3 users count, 3 uses and 4
    // users do not, because something else still holds the file.
    if (file.GetDeleteOnClose() && uses > 0 && uses == file.GetUserCount()) {
      ++resources.temporaryFiles;
      // A negative size adds nothing to the sum.
      resources.diskBytes += std::max<qint64>(0, file.GetFileSize());
    }
  });
  return resources;
}
