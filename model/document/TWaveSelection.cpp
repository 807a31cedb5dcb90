// Selection and cursor of the audio-file document.
#include "model/document/TAbstractAudioFileSegment.h"
#include "model/document/TWave.h"
#include "model/document/TWavePlaybackNotices.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveSelectionRules.h"

#include <algorithm>

namespace {
bool HoldsAudio(const TVirtualWave& channel)
{
  const TAbstractAudioFileSegment* first = channel.GetFirst();
  return first && (channel.GetSegmentCount() > 1 || first->m_source);
}

// The cursor may stand past the last frame, up to the scrollable extent.
frame_t CursorWithinExtent(frame_t position, frame_t extent)
{
  return std::clamp<frame_t>(position, 0, std::max<frame_t>(0, extent - 1));
}
} // namespace

void TWave::SetSelection(frame_t start, frame_t end, BUserAction user)
{
  SetSelection(start, end, GetSelectedChannels(), true, user);
}

void TWave::SetSelection(frame_t start, frame_t end, quint64 channels, bool repaint, BUserAction user)
{
  const frame_t length = GetLength();
  if (length == 0)
    return;
  if (end < start) {
    ClearSelection(repaint, user);
    return;
  }
  start = std::max<frame_t>(start, 0);
  end = std::min(end, length - 1);
  const TFrameRange before = GetSelection();
  const bool channelsChanged = GetSelectedChannels() != channels;
  if (!channelsChanged && before == TFrameRange(start, end))
    return;
  SetEditChannelMask(channels);
  // Emits the selected-range signal when the range changed.
  TAudioObject::SetSelection(start, end, user);
  const bool rangeChanged = !(before == TFrameRange(start, end));

  if (rangeChanged)
    emit TWavePlaybackNotices::Instance().SignalSelectionChanged(this);
  if (repaint) {
    const int code = RepaintCodeForChannels(channels);
    for (const TFrameRange& piece : SelectionRepaintPieces(before, {start, end}))
      NotifyViews(code, std::max<frame_t>(0, piece.first - 1), std::min(length - 1, piece.last + 1));
    if (channelsChanged)
      NotifyViews(kViewRepaintAllChannels, start, end + 1);
  }
  if (!rangeChanged)
    emit SignalUpdatedSelectedRange(this, user);
  if (channelsChanged)
    emit SignalNewCursorPosition(this, user);
}

void TWave::ClearSelection(bool repaint, BUserAction user)
{
  if (!HasSelection()) {
    // The never-selected form -1..-2 becomes the cleared form 0..-1; an
    // empty selection is not remembered and there is nothing to repaint.
    if (m_selectionStart == 0 && m_selectionEnd == -1)
      return;
    m_selectionStart = 0;
    m_selectionEnd = -1;
    emit SignalUpdatedSelectedRange(this, user);
    return;
  }
  const TFrameRange old = GetSelection();
  m_previousSelection = old;
  m_selectionStart = 0;
  m_selectionEnd = -1;
  if (repaint)
    NotifyViews(RepaintCodeForChannels(GetSelectedChannels()), old.first, old.last);
  emit SignalUpdatedSelectedRange(this, user);
  emit TWavePlaybackNotices::Instance().SignalSelectionChanged(this);
}

bool TWave::SetCursor(quint64 channels, frame_t position, bool fullRepaint, bool userIntent)
{
  position = CursorWithinExtent(position, GetScrollExtent());
  if (userIntent)
    SetCursorMovedByUser(true);
  const bool channelsChanged = channels != GetSelectedChannels();
  if (!channelsChanged && position == m_cursor)
    return false;
  if (fullRepaint)
    NotifyViews(kViewRepaintEverything);
  SetEditChannelMask(channels);
  m_cursor = m_playStartPosition = position;
  if (!fullRepaint)
    NotifyViews(kViewCursorMovedTo, position);
  if (channelsChanged) {
    NotifyViews(kViewRepaintEverything);
    if (HasSelection())
      NotifyViews(kViewRepaintAllChannels, std::max<frame_t>(0, GetSelectionStart() - 1),
                  std::min(GetLength() - 1, GetSelectionEnd() + 1));
  }
  emit SignalNewCursorPosition(this, userIntent);
  return true;
}

void TWave::MoveCursor(frame_t position, bool userIntent)
{
  position = CursorWithinExtent(position, GetScrollExtent());
  if (position == m_cursor)
    return;
  m_cursor = m_playStartPosition = position;
  if (userIntent)
    SetCursorMovedByUser(true);
  NotifyViews(kViewCursorMovedTo, position);
  emit SignalNewCursorPosition(this, userIntent);
}

quint64 TWave::GetEditChannels() const
{
  return HasSelection() ? GetSelectedChannels() : GetChannelMask();
}

TFrameRange TWave::GetProcessRange(bool processAllIfNoSelection, bool& wholeFile) const
{
  return ProcessRange(GetSelection(), GetLength(), processAllIfNoSelection, wholeFile);
}

TFrameRange TWave::GetProcessRange(bool& wholeFile) const
{
  return GetProcessRange(WaveEditorPreferences().processAllIfNoSelection, wholeFile);
}

quint64 TWave::PreferredChannelMask(int channel) const
{
  if (GetChannelCount() < 2 || m_channels.size() < 2)
    return 1;
  channel = std::clamp(channel, 0, 1);
  if (!HoldsAudio(m_channels[channel]) && HoldsAudio(m_channels[1 - channel]))
    channel = 1 - channel;
  return quint64(1) << channel;
}

void TWave::SelectRegionAt(quint64 channels, frame_t position, bool repaint, bool join)
{
  TFrameRange region = RegionAt(&m_markers, position, GetLength());
  if (region.first >= region.last)
    return;
  if (join && HasSelection()) {
    region.first = std::min(region.first, GetSelectionStart());
    region.last = std::max(region.last, GetSelectionEnd());
  }
  SetSelection(region.first, region.last, channels, repaint, true);
}

void TWave::ToggleCursorChannel()
{
  if (GetChannelCount() != 2)
    return;
  const quint64 mask = NextCursorChannelMask(GetSelectedChannels());
  SetEditChannelMask(mask);
  emit SignalNewCursorPosition(this, true);
  if (!IsBeingPlayed()) {
    NotifyViews(kViewRepaintEverything);
    NotifyViews(kViewCursorMovedByCommand);
  }
  if (HasSelection()) {
    SetSelection(GetSelectionStart(), GetSelectionEnd(), mask, false, true);
    NotifyViews(kViewRepaintAllChannels, GetSelectionStart(), GetSelectionEnd());
  }
}

frame_t TWave::GetScrollExtent() const
{
  return ScrollableExtent(GetLength(), GetSampleRate());
}
