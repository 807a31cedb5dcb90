// What the audio-file document answers as a media and for its current view:
// the view side's work goes through the document-view hooks.
#include "framework/appkit/TView.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveSelectionRules.h"
#include "model/file/TAudioFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kViewUpdateRange = 1005;
constexpr int kViewUpdateValue = 1009;

} // namespace

TView* TWave::GetCurrentWaveView() const
{
  const QList<TView*>& views = GetViews();
  return !views.isEmpty() && TWaveSignaler::IsWaveView(views.first()) ? views.first() : nullptr;
}

bool TWave::HasActiveView() const
{
  return GetCurrentWaveView() != nullptr;
}

bool TWave::GetTimeFormat(TTimeFormat& format) const
{
  TView* view = GetCurrentWaveView();
  return view && g_waveViewHook->GetViewTimeFormat(*view, format);
}

QString TWave::FormatTime(frame_t position) const
{
  TView* view = GetCurrentWaveView();
  return view ? g_waveViewHook->FormatTime(*view, position) : QString();
}

void TWave::NotifyViewsAll(bool flag)
{
  NotifyViews(kViewRepaintEverything + (flag ? 1 : 0));
}

void TWave::NotifyViewsRange(frame_t position, frame_t end)
{
  NotifyViews(position < 0 ? kViewPlaybackStopped : kViewUpdateRange, position, end);
}

void TWave::NotifyViewsValue(qint64 value)
{
  NotifyViews(kViewUpdateValue, value);
}

void TWave::MoveCursorBySteps(int steps, bool centre)
{
  TView* view = GetCurrentWaveView();
  if (!view)
    return;
  const frame_t step = g_waveViewHook->GetCursorStepSize(*view);
  const frame_t position = std::clamp<frame_t>(GetCursor() + step * steps, 0, GetLength());
  SetCursorPosition(position, true);
  g_waveViewHook->ScrollIntoView(*view, position, centre ? 0 : (steps < 0 ? -1 : 1));
  NotifyViews(kViewCursorMovedByCommand);
}

bool TWave::MovePlaybackTo(frame_t position)
{
  return g_audioPlaybackHook->MovePlaybackTo(*this, position);
}

void TWave::ShowPosition(frame_t position, int side)
{
  if (TView* view = GetCurrentWaveView())
    g_waveViewHook->ScrollIntoView(*view, position, side);
}

void TWave::SetSelectionRaw(frame_t start, frame_t end)
{
  m_selectionStart = start;
  m_selectionEnd = end;
}

void TWave::DeleteIfUnused()
{
  if (GetUserCount() == 0)
    DeleteSelf();
}

void TWave::GetFileNames(TFileName* first, TFileName* second, bool compact, QString* compactText) const
{
  if (first)
    *first = GetFileName(0);
  if (second)
    *second = GetFileName(1);
  if (compact && compactText)
    *compactText = TFileName::GetCompactFileName(GetFileName(0), GetFileName(1));
}

TFileName TWave::GetMediaFileName() const
{
  if (m_mainFile) {
    const TFileName source = m_mainFile->GetFileName();
    if (!source.IsEmpty())
      return source;
  }
  return GetFileName(0);
}

qint64 TWave::GetFileSize() const
{
  return m_mainFile ? qint64(m_mainFile->GetFileSize()) : 0;
}

QDateTime TWave::GetFileDate() const
{
  return m_mainFile ? m_mainFile->GetModificationTime() : QDateTime();
}
