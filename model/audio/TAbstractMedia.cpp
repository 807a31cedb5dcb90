/*
 * Supplies the fallback answers of a medium that has no audio of its own, so a derived medium
 * overrides just the queries it can answer. The length conversion and the time text are worked out
 * here from what the object supplies: the first goes through the virtual length and pattern
 * queries, the second through the format last handed over by a view.
 */
#include "model/audio/TAbstractMedia.h"

#include "model/audio/TSamplePattern.h"

TAbstractMedia::TAbstractMedia(TDocument* owner) : m_owner(owner) {}

TAbstractMedia::~TAbstractMedia() = default;

// The pattern is left as the caller passed it, so its contents mean nothing unless the result is
// true.
bool TAbstractMedia::GetMediaSamplePattern(TSamplePattern& pattern) const
{
  Q_UNUSED(pattern);
  return false;
}

frame_t TAbstractMedia::GetMediaLengthAtRate(qint32 rate) const
{
  TSamplePattern pattern;
  const frame_t length = GetMediaLength();
  // Without a positive own rate there is nothing to divide by, so the length comes back
  // unconverted.
  if (!GetMediaSamplePattern(pattern) || pattern.GetSampleRate() <= 0 || rate == pattern.GetSampleRate())
    return length;
  // 128-bit intermediate: hours of audio at high rates overflow 64 bits.
  return frame_t(__int128(length) * rate / pattern.GetSampleRate());
}

void TAbstractMedia::GetFileNames(TFileName* primary, TFileName* second, bool compact,
                                  QString* compactText) const
{
  Q_UNUSED(compact);
  // Each out pointer may be null; those given are emptied so that no earlier value survives the
  // call.
  if (primary)
    *primary = TFileName();
  if (second)
    *second = TFileName();
  if (compactText)
    compactText->clear();
}

QString TAbstractMedia::FormatTime(frame_t position) const
{
  return m_shownTimeFormat ? m_shownTimeFormat->FormatPosition(position, true) : QString();
}

int TAbstractMedia::ReadThroughCollector(float** buffers, frame_t start, int count, int flag)
{
  Q_UNUSED(buffers);
  Q_UNUSED(start);
  Q_UNUSED(count);
  Q_UNUSED(flag);
  return 0;
}

int TAbstractMedia::ReadBlockCached(TMultiFileBuffer* buffer, int readerId, frame_t start, int count,
                                    quint64 channelMask, float** buffers, int column,
                                    const TFileAccessOptions* options, bool prefetch, int midSide,
                                    bool invert)
{
  Q_UNUSED(buffer);
  Q_UNUSED(readerId);
  Q_UNUSED(start);
  Q_UNUSED(count);
  Q_UNUSED(channelMask);
  Q_UNUSED(buffers);
  Q_UNUSED(column);
  Q_UNUSED(options);
  Q_UNUSED(prefetch);
  Q_UNUSED(midSide);
  Q_UNUSED(invert);
  return 0;
}

bool TAbstractMedia::SetBwfTimeReference(qint64 reference)
{
  Q_UNUSED(reference);
  return false;
}
