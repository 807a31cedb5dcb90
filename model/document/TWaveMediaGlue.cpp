// What the audio-file document answers as a media, and the notices it
// sends its views.
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TWave.h"
#include "model/document/WaveSelectionRules.h"
#include "model/file/TAudioFile.h"

#include <QDateTime>

namespace {

constexpr int kViewUpdateRange = 1005;
constexpr int kViewUpdateValue = 1009;

} // namespace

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

bool TWave::MovePlaybackTo(frame_t position)
{
  return g_audioPlaybackHook->MovePlaybackTo(*this, position);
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
