#include "engine/loops/LoopCopies.h"

#include "model/document/TWave.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveCreation.h"
#include "model/document/WaveRangeReplacement.h"

#include <QCoreApplication>

#include <memory>

TStatus InsertLoopCopies(TWave& document, frame_t start, frame_t end, int count)
{
  const frame_t length = end - start;
  if (length <= 0 || count < 1 || count > kMaximumLoopCopies || start < 0 || end > document.GetLength())
    return TError{};
  return ResultOf(QString(), [&]() -> TStatus {
    TWaveUndoScope undo(document, TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart,
                        QCoreApplication::translate("Audio", "Generate multiple copies"));
    const quint64 channels = document.GetChannelMask();
    const frame_t inserted = length * count;
    // Room first (the markers after the loop move on), then each copy in
    // its place; the loop itself is read from a copy taken before.
    std::unique_ptr<TWave> loop(NewWaveFromRange(document, QStringLiteral("$loop"), false, start, end - 1,
                                                 TWave::kCopyGivenRange, channels));
    TStatus room = TWaveSegmentEdits::InsertSilence(document, channels, end, end + inserted - 1, false);
    if (!room)
      return room;
    for (int k = 0; k < count; ++k) {
      std::unique_ptr<TWave> copy(NewWaveFromRange(*loop, QStringLiteral("$copy"), false, 0, length - 1,
                                                   TWave::kCopyGivenRange, channels));
      const frame_t at = end + k * length;
      ReplaceWaveRange(document, at, at + length - 1, channels, *copy, 0);
    }
    document.SetSelection(end, end + inserted - 1, false);
    // False only when nothing changed (no copies): no undo step then.
    undo.Commit();
    return {};
  });
}
