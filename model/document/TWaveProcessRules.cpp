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

quint64 TWave::CleanSelectedChannels() const
{
  // Every query leaves the stored mask within the file's channels.
  m_channelMask &= GetChannelMask();
  return m_channelMask;
}

bool TWave::HasProcessRange() const
{
  CleanSelectedChannels();
  return HasSelection() || (ProcessAllIfNoSelection() && GetLength() != 0);
}

bool TWave::HasStereoProcessRange() const
{
  CleanSelectedChannels();
  if (GetChannelMask() != 3)
    return false;
  return BothChannelsSelected() || (!HasSelection() && ProcessAllIfNoSelection() && GetLength() != 0);
}

bool TWave::HasMonoProcessRange() const
{
  const quint64 mask = CleanSelectedChannels();
  if (HasSelection() && mask != 0 && !BothChannelsSelected())
    return true;
  return !BothChannelsSelected() && ProcessAllIfNoSelection() && GetChannelCount() == 1 && GetLength() != 0;
}

bool TWave::IsChannelSelected(bool secondChannel) const
{
  const quint64 mask = CleanSelectedChannels();
  if (!(mask & 1) || (secondChannel && !(mask & 2)))
    return false;
  return HasSelection();
}

bool TWave::SelectionCoversChannels(quint64 channels) const
{
  if (!(CleanSelectedChannels() & channels))
    return false;
  return HasSelection();
}

bool TWave::BothChannelsSelected() const
{
  if (!HasSelection())
    return false;
  return (CleanSelectedChannels() & 3) == 3;
}

bool TWave::HasSingleChannelSelection() const
{
  if (!HasSelection() || CleanSelectedChannels() == 0)
    return false;
  return !BothChannelsSelected();
}

void TWave::SelectFromPositionToEnd(frame_t position)
{
  const frame_t end = HasSelection() && GetSelectionEnd() >= position ? GetSelectionEnd() : GetLength() - 1;
  SetSelection(position, end, CleanSelectedChannels(), true, true);
}

void TWave::SelectFromStartToPosition(frame_t position)
{
  const frame_t start = HasSelection() && position >= GetSelectionStart() ? GetSelectionStart() : 0;
  SetSelection(start, position, CleanSelectedChannels(), true, true);
}

void TWave::ShowRangeInView(const TFrameRange* range, frame_t cursorPosition, bool forceSelection,
                            const TFilePlacement& placement, double zoomFactor)
{
  const frame_t length = GetLength();
  const frame_t start = range ? range->first : 0;
  const frame_t end = range ? std::min(range->last, length - 1) : length - 1;
  if (GetViews().isEmpty())
    TProject::Instance().InsertDoc(this, 2, placement, 0);
  if (!ActivateAnyView())
    return;
  if (start <= end) {
    SetCursorPosition(start, false);
    if (!(start == 0 && end == length - 1) || forceSelection) {
      SetSelection(start, end, 3, true, true);
      if (cursorPosition < 0 || zoomFactor < 0) {
        const frame_t margin = (end + 1 - start) / 10;
        emit SignalZoomToRangeRequested(std::max<frame_t>(0, start - margin), end + margin, 100);
      }
    }
  }
  if (cursorPosition >= 0) {
    SetCursorPosition(cursorPosition, false);
    if (zoomFactor > 0) {
      emit SignalZoomFactorRequested(zoomFactor);
      emit SignalPositionVisibleRequested(cursorPosition, true);
    }
  }
}

TStatus TWave::CheckNotBeingProcessed() const
{
  if (IsNotBeingProcessed())
    return {};
  return BeingEditedError();
}

void TWave::ApplyAudioAttributes(const TSamplePattern& pattern)
{
  // A float format is another resolution than an integer one of the same size.
  if (pattern.GetSampleRate() == GetSampleRate() &&
      pattern.Format().GetSignedBits() == Format().GetSignedBits())
    return;
  SetAudioProperties(pattern);
  _SetChangedStatus(true);
  emit SignalPossibleStyleSwitch();
}

TWave& TWave::GetWorkingCopy(qint32 key)
{
  if (m_workingCopy && m_workingCopyOwner == key)
    return *m_workingCopy;
  // The old copy goes first, also when the new one cannot be made.
  DropWorkingCopy(0);
  auto copy = std::make_unique<TWave>(GetTitle(), *this, false, 0, GetLength() - 1,
                                      kCopyAllChannels | kCopyGivenRange, GetChannelMask());
  *copy->GetMarkerSequence() = m_markers;
  SetWorkingCopy(std::move(copy), key);
  return *m_workingCopy;
}

TError MidSideModeRefusal()
{
  return TError{QCoreApplication::translate("TWave", "This tool can't be used in Mid/Side edit mode")};
}
