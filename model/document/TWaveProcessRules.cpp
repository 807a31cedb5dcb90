/*
 * Decides what a command may work on by combining the selection, the selected-channel mask and the
 * preference for processing everything when nothing is selected. The channel queries go through
 * CleanSelectedChannels, which trims the stored mask even on a const document, so the bit tests
 * that follow see only channels the file has. The two SelectFrom methods hand that same trimmed
 * mask to SetSelection. The rest shows a range in a view, refuses work during a running process,
 * changes the declared format and keeps one keyed working copy.
 */
#include "model/document/TWaveProcessRules.h"
#include "framework/appkit/TProject.h"
#include "model/document/TWave.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditSupport.h"
#include "model/document/WaveEditorPreferences.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

bool ProcessAllIfNoSelection()
{
  return WaveEditorPreferences().processAllIfNoSelection;
}

} // namespace

// With a file mask of 1, a stored mask of 3 becomes 1 and stays 1: dropped bits do not come back
// by themselves.
quint64 TWave::CleanSelectedChannels() const
{
  // Every query leaves the stored mask within the file's channels.
  m_channelMask &= GetChannelMask();
  return m_channelMask;
}

bool TWaveProcessRules::HasProcessRange(const TWave& document)
{
  // Called for its effect on the stored mask; the answer is not needed here.
  document.CleanSelectedChannels();
  return document.HasSelection() || (ProcessAllIfNoSelection() && document.GetLength() != 0);
}

bool TWaveProcessRules::HasStereoProcessRange(const TWave& document)
{
  document.CleanSelectedChannels();
  // The file's mask must equal 3 exactly, so both 1 and 7 are refused.
  if (document.GetChannelMask() != 3)
    return false;
  // A selection on one channel answers false even with the preference on, because the whole-file
  // fallback needs a document without selection.
  return TWaveProcessRules::BothChannelsSelected(document) ||
         (!document.HasSelection() && ProcessAllIfNoSelection() && document.GetLength() != 0);
}

bool TWaveProcessRules::HasMonoProcessRange(const TWave& document)
{
  const quint64 mask = document.CleanSelectedChannels();
  if (document.HasSelection() && mask != 0 && !TWaveProcessRules::BothChannelsSelected(document))
    return true;
  // The channel count keeps an unselected stereo file out; HasStereoProcessRange answers for that
  // one.
  return !TWaveProcessRules::BothChannelsSelected(document) && ProcessAllIfNoSelection() &&
         document.GetChannelCount() == 1 && document.GetLength() != 0;
}

bool TWaveProcessRules::IsChannelSelected(const TWave& document, bool secondChannel)
{
  const quint64 mask = document.CleanSelectedChannels();
  // Bit 1 is required in both cases: a mask of 2 answers false whatever secondChannel is.
  if (!(mask & 1) || (secondChannel && !(mask & 2)))
    return false;
  return document.HasSelection();
}

bool TWaveProcessRules::SelectionCoversChannels(const TWave& document, quint64 channels)
{
  // One shared bit is enough: a mask of 1 passes against channels 3.
  if (!(document.CleanSelectedChannels() & channels))
    return false;
  return document.HasSelection();
}

bool TWaveProcessRules::BothChannelsSelected(const TWave& document)
{
  if (!document.HasSelection())
    return false;
  return (document.CleanSelectedChannels() & 3) == 3;
}

bool TWaveProcessRules::HasSingleChannelSelection(const TWave& document)
{
  if (!document.HasSelection() || document.CleanSelectedChannels() == 0)
    return false;
  return !TWaveProcessRules::BothChannelsSelected(document);
}

void TWaveProcessRules::SelectFromPositionToEnd(TWave& document, frame_t position)
{
  // Frame ranges include their last frame, hence length - 1. In a file of 1000 frames, position
  // 300 with selection 100 to 500 gives 300 to 500; with selection 100 to 200 it gives 300 to 999.
  const frame_t end = document.HasSelection() && document.GetSelectionEnd() >= position
                          ? document.GetSelectionEnd()
                          : document.GetLength() - 1;
  document.SetSelection(position, end, document.CleanSelectedChannels(), true, true);
}

void TWaveProcessRules::SelectFromStartToPosition(TWave& document, frame_t position)
{
  // With a selection starting at 100, position 300 gives 100 to 300, while position 50 gives 0 to
  // 50.
  const frame_t start =
      document.HasSelection() && position >= document.GetSelectionStart() ? document.GetSelectionStart() : 0;
  document.SetSelection(start, position, document.CleanSelectedChannels(), true, true);
}

void TWaveProcessRules::ShowRangeInView(TWave& document, const TFrameRange* range, frame_t cursorPosition,
                                        bool forceSelection, const TFilePlacement& placement,
                                        double zoomFactor)
{
  const frame_t length = document.GetLength();
  const frame_t start = range ? range->first : 0;
  // For an empty file this gives -1, so the start <= end test below skips the selection.
  const frame_t end = range ? std::min(range->last, length - 1) : length - 1;
  if (document.GetViews().isEmpty())
    TProject::Instance().InsertDoc((&document), 2, placement, 0);
  if (!document.ActivateAnyView())
    return;
  if (start <= end) {
    document.SetCursorPosition(start, false);
    if (!(start == 0 && end == length - 1) || forceSelection) {
      document.SetSelection(start, end, 3, true, true);
      // A negative cursor position or zoom factor means the caller gave none, and the view then
      // fits the range.
      if (cursorPosition < 0 || zoomFactor < 0) {
        // A tenth of the range is added on each side: 1000 to 1999 asks for 900 to 2099. Only the
        // left edge is clamped here.
        const frame_t margin = (end + 1 - start) / 10;
        emit document.ViewRequests().SignalZoomToRangeRequested(std::max<frame_t>(0, start - margin),
                                                                end + margin, 100);
      }
    }
  }
  // Comes after the range, so a given cursor position replaces the range start set above.
  if (cursorPosition >= 0) {
    document.SetCursorPosition(cursorPosition, false);
    if (zoomFactor > 0) {
      emit document.ViewRequests().SignalZoomFactorRequested(zoomFactor);
      emit document.ViewRequests().SignalPositionVisibleRequested(cursorPosition, true);
    }
  }
}

bool TWaveProcessRules::IsNotBeingProcessed(const TWave& document)
{
  return !document.IsBeingProcessed();
}

TStatus TWaveProcessRules::CheckNotBeingProcessed(const TWave& document)
{
  if (TWaveProcessRules::IsNotBeingProcessed(document))
    return {};
  return document.BeingEditedError();
}

void TWaveProcessRules::ApplyAudioAttributes(TWave& document, const TSamplePattern& pattern)
{
  // A float format is another resolution than an integer one of the same size.
  if (pattern.GetSampleRate() == document.GetSampleRate() &&
      pattern.Format().GetSignedBits() == document.Format().GetSignedBits())
    return;
  document.SetAudioProperties(pattern);
  document._SetChangedStatus(true);
  emit document.SignalPossibleStyleSwitch();
}

TWave& TWaveProcessRules::GetWorkingCopy(TWave& document, qint32 key)
{
  TWaveWorkingCopy& working = document.WorkingCopy();
  // The same key gets the existing copy as it stands, without taking the document's audio again.
  if (working.Get() && working.GetOwner() == key)
    return *working.Get();
  // The old copy goes first, also when the new one cannot be made.
  working.Drop(0);
  auto copy =
      std::make_unique<TWave>(document.GetTitle(), document, false, 0, document.GetLength() - 1,
                              TWave::kCopyAllChannels | TWave::kCopyGivenRange, document.GetChannelMask());
  *copy->GetMarkerSequence() = document.WaveMarkers();
  // The document's holder owns the copy; callers get a reference that must not be kept across a
  // call with another key.
  working.Set(std::move(copy), key);
  return *working.Get();
}

TError MidSideModeRefusal()
{
  return TError{QCoreApplication::translate("TWave", "This tool can't be used in Mid/Side edit mode")};
}
