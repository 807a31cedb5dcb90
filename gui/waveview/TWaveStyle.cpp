/*
 * Saves and restores display styles and picks the one that suits an audio file. Choosing runs the
 * first scheme's condition of each candidate style through the scoring function and keeps the best
 * index, so callers hold a position in the style list and not a pointer.
 */
#include "gui/waveview/TWaveStyle.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <cstdlib>

namespace {

constexpr int kLastConditionalStyle = 14;

} // namespace

void TWaveStyle::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(name, "nam");
  for (int i = 0; i < 2; ++i) {
    // Each scheme sits one section deeper than its place: "wss" i, then "wss" 0.
    TTaggedSectionScope place(stream, "wss", i);
    schemes[i].WriteState(stream, "wss", 0);
  }
}

bool TWaveStyle::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  // Leaves before the name is touched, so a style without a section keeps all it held.
  if (!section.Exists())
    return false;
  name = stream.GetValue(QString(), "nam");
  for (int i = 0; i < 2; ++i) {
    TTaggedSectionScope place(stream, "wss", i);
    if (place.Exists())
      schemes[i].RestoreState(stream, "wss", 0);
  }
  return true;
}

int ScoreWaveStyleCondition(const TWaveStyleCondition& c, const TWaveStyleSubject& s)
{
  int score = 0;
  // Disabled tests pass without scoring. With rate and channels enabled and both met the score is
  // 2; if the channels differ it is -1, whatever the rate gave.
  auto test = [&score](bool enabled, bool passes) {
    if (!enabled)
      return true;
    if (!passes)
      return false;
    ++score;
    return true;
  };
  if (!test(c.testKeyWords && !c.keyWords.isEmpty(), c.ContainsKeyword(s.title)) ||
      !test(c.testExtensions && !c.extensionWords.isEmpty(), c.MatchesExtension(s.extension)) ||
      !test(c.testRate, s.sampleRate >= c.lowestRate && s.sampleRate <= c.highestRate) ||
      !test(c.testBits,
            s.bitsPerSample >= std::abs(c.lowestBits) && s.bitsPerSample <= std::abs(c.highestBits)) ||
      !test(c.testChannels, s.channels == c.channels))
    return -1;
  if (c.midSide && s.showsMidSide)
    ++score;
  return score;
}

int ChooseWaveStyle(const std::vector<TWaveStyle>& styles, const TWaveStyleSubject& subject)
{
  int best = 0;
  int bestScore = 0;
  // An empty list gives -1 here, so the loop is skipped and 0 is returned.
  const int last = std::min<int>(kLastConditionalStyle, int(styles.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const int score = ScoreWaveStyleCondition(styles[size_t(i)].schemes[0].condition, subject);
    if (score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}
