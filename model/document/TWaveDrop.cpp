// Putting dropped audio into an audio-file document: a copy, a move within
// the document, or a move out of another document.
#include "foundation/core/OnThrow.h"
#include "foundation/core/TResult.h"
#include "model/document/TWave.h"
#include "model/document/TWaveClipboard.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/TWaveZeroCrossing.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

quint64 AllChannels(const TWave& document)
{
  const int count = document.GetChannelCount();
  return count >= 64 ? ~quint64(0) : (quint64(1) << count) - 1;
}

// Where a range moved within its own document lands, counted after the
// range was taken out: a drop behind the range moves back by its length, a
// drop inside it stays at the range's start. None when nothing would change.
std::optional<frame_t> MoveDestination(const TFrameRange& range, frame_t position, bool sameChannels)
{
  if (sameChannels && position >= range.first && position <= range.last + 1)
    return std::nullopt;
  if (position > range.last)
    return position - range.Length();
  return std::min(position, range.first);
}

// The move out of another document: the target gets its copy first, so a
// failure there leaves the source whole; the cut then takes exactly the
// dragged range and channels (whatever the source's own selection), and the
// edit clipboard holds the moved audio as after any cut.
TStatus MoveBetweenDocuments(TWave& source, quint64 sourceChannels, const TFrameRange& range, TWave& target,
                             quint64 targetChannels, frame_t position)
{
  if (TStatus free = source.CanBeProcessed(); !free)
    return free;
  const QString name = QCoreApplication::translate("TWave", "Paste Multiple Copies");
  if (TStatus pasted = TWavePaste::PasteAudio(target, position, targetChannels, 0, source, range.first,
                                              range.last, sourceChannels, true, true, true, true, name);
      !pasted)
    return pasted;
  TStatus cut = TError{};
  {
    const auto undo = OnThrow([&] { target.UndoOperation(); });
    source.SetSelection(range.first, range.last, sourceChannels, true, true);
    cut = TWaveClipboard::Cut(source, true);
  }
  if (!cut)
    target.UndoOperation();
  return cut;
}

} // namespace

TStatus TWavePaste::InsertAudioAt(TWave& source, Qt::DropAction action, quint64 sourceChannels,
                                  const TFrameRange& dropped, TWave& target, quint64 targetChannels,
                                  frame_t position, bool snap)
{
  sourceChannels &= AllChannels(source);
  targetChannels &= AllChannels(target);
  const TFrameRange range(std::max<frame_t>(dropped.first, 0),
                          std::min(dropped.last, source.GetLength() - 1));
  if (range.IsEmpty() || !sourceChannels || !targetChannels)
    return TError{};
  // A drop is a Qt event: whatever fails stops here and goes back as the result.
  return ResultOf(QString(), [&]() -> TStatus {
    position = std::clamp<frame_t>(position, 0, target.GetLength());
    if (snap && position < target.GetLength())
      position = TWaveZeroCrossing::SnapToZeroCrossing(target, position, targetChannels, false);
    if (!ConfirmPasteSampleRate(target, source, true))
      return TError::Cancelled();

    if (action != Qt::MoveAction)
      return PasteAudio(target, position, targetChannels, 0, source, range.first, range.last, sourceChannels,
                        true, true, true, true, QCoreApplication::translate("TWave", "Insert Audio"));
    if (&source == &target) {
      const std::optional<frame_t> destination =
          MoveDestination(range, position, sourceChannels == targetChannels);
      if (!destination)
        return TError{};
      return TWaveSegmentEdits::MoveRange(target, targetChannels, *destination, sourceChannels, range.first,
                                          range.last, true);
    }
    return MoveBetweenDocuments(source, sourceChannels, range, target, targetChannels, position);
  });
}
