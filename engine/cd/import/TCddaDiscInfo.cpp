#include "engine/cd/import/TCddaDiscInfo.h"

namespace {

constexpr int kLeadInFrames = 150;
constexpr int kFramesPerSecond = 75;

int DigitSum(int value)
{
  int sum = 0;
  for (; value > 0; value /= 10)
    sum += value % 10;
  return sum;
}

int LeadOutOffset(const TCddaDiscInfo& disc)
{
  return disc.tracks.back().last + 1 + kLeadInFrames;
}

} // namespace

QString CutToUtf8Bytes(const QString& text, int bytes)
{
  QString cut = text;
  while (cut.toUtf8().size() > bytes)
    cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
  return cut;
}

void TCddaDiscInfo::Clear()
{
  catalog.clear();
  tracks.clear();
  albumCdText = TCdTextInfo();
  names.clear();
}

void TCddaDiscInfo::ClearCdText()
{
  albumCdText = TCdTextInfo();
  for (TCddaTrackEntry& track : tracks)
    track.cdText = TCdTextInfo();
}

int CddbPlayingSeconds(const TCddaDiscInfo& disc)
{
  if (disc.tracks.empty())
    return 0;
  return LeadOutOffset(disc) / kFramesPerSecond -
         (disc.tracks.front().first + kLeadInFrames) / kFramesPerSecond;
}

int CddbDiscSeconds(const TCddaDiscInfo& disc)
{
  return disc.tracks.empty() ? 0 : LeadOutOffset(disc) / kFramesPerSecond;
}

uint32_t CddbDiscId(const TCddaDiscInfo& disc)
{
  if (disc.tracks.empty())
    return 0;
  int digits = 0;
  for (const TCddaTrackEntry& track : disc.tracks)
    digits += DigitSum((track.first + kLeadInFrames) / kFramesPerSecond);
  return uint32_t(digits % 255) << 24 | uint32_t(CddbPlayingSeconds(disc)) << 8 |
         uint32_t(disc.tracks.size());
}

QString CddbTrackOffsetsText(const TCddaDiscInfo& disc)
{
  if (disc.tracks.empty())
    return {};
  QStringList offsets;
  for (const TCddaTrackEntry& track : disc.tracks)
    offsets << QString::number(track.first + kLeadInFrames);
  offsets << QString::number(LeadOutOffset(disc));
  return offsets.join(QLatin1Char(' '));
}
