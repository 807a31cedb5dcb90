/*
 * Keeps the criteria that tell which audio files a style is meant for, and answers the extension
 * and keyword questions. The two texts are what is stored and compared; the word lists are derived
 * from them and are what the matchers search. Whoever changes a text must therefore call
 * UpdateWordLists before matching, as assignment and restoring do. The matchers do not look at the
 * test flags, so the caller has to.
 */
#include "gui/viewbase/TWaveStyleCondition.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/core/TextHelpers.h"

#include <algorithm>
#include <iterator>

namespace {

// A stored bit bound that is none of the choices keeps the current one.
qint32 BitChoice(qint32 stored, qint32 current)
{
  // Membership is tested instead of a range, because a number between two choices is no valid
  // bound either.
  const auto& choices = TWaveStyleCondition::kBitChoices;
  return std::find(std::begin(choices), std::end(choices), stored) != std::end(choices) ? stored : current;
}

} // namespace

// Goes through the assignment so that the list of copied fields exists only once.
TWaveStyleCondition::TWaveStyleCondition(const TWaveStyleCondition& other)
{
  *this = other;
}

// Fields are copied by hand: a new one must be added here as well as in WriteState, RestoreState
// and operator==, or copies lose it without notice.
TWaveStyleCondition& TWaveStyleCondition::operator=(const TWaveStyleCondition& other)
{
  extensionText = other.extensionText;
  keyWordText = other.keyWordText;
  lowestRate = other.lowestRate;
  highestRate = other.highestRate;
  lowestBits = other.lowestBits;
  highestBits = other.highestBits;
  channels = other.channels;
  midSide = other.midSide;
  testExtensions = other.testExtensions;
  testKeyWords = other.testKeyWords;
  testRate = other.testRate;
  testBits = other.testBits;
  testChannels = other.testChannels;
  UpdateWordLists();
  return *this;
}

void TWaveStyleCondition::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(extensionText, "exw");
  stream.SetValue(keyWordText, "kew");
  stream.SetValue(int(lowestRate), "sr1");
  stream.SetValue(int(highestRate), "sr2");
  stream.SetValue(int(lowestBits), "bi1");
  stream.SetValue(int(highestBits), "bi2");
  stream.SetValue(int(channels), "ch");
  stream.SetValue(midSide, "ms");
  stream.SetValue(testExtensions, "cex");
  stream.SetValue(testKeyWords, "cke");
  stream.SetValue(testRate, "csr");
  stream.SetValue(testBits, "cbi");
  stream.SetValue(testChannels, "cch");
}

bool TWaveStyleCondition::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  extensionText = stream.GetValue(extensionText, "exw");
  keyWordText = stream.GetValue(keyWordText, "kew");
  // Out-of-range rates move to the nearest limit, whereas an unknown bit bound is dropped in
  // favour of the present one.
  lowestRate = std::clamp(stream.GetValue(int(lowestRate), "sr1"), kLowestRate, kHighestRate);
  highestRate = std::clamp(stream.GetValue(int(highestRate), "sr2"), kLowestRate, kHighestRate);
  lowestBits = BitChoice(stream.GetValue(int(lowestBits), "bi1"), lowestBits);
  highestBits = BitChoice(stream.GetValue(int(highestBits), "bi2"), highestBits);
  // A stored 0 or negative count becomes 1.
  channels = std::clamp(stream.GetValue(int(channels), "ch"), 1, kMostChannels);
  midSide = stream.GetValue(midSide, "ms");
  testExtensions = stream.GetValue(testExtensions, "cex");
  testKeyWords = stream.GetValue(testKeyWords, "cke");
  testRate = stream.GetValue(testRate, "csr");
  testBits = stream.GetValue(testBits, "cbi");
  testChannels = stream.GetValue(testChannels, "cch");
  // Must follow the reading of both texts, or the matchers would go on using the old words.
  UpdateWordLists();
  return true;
}

void TWaveStyleCondition::UpdateWordLists()
{
  extensionWords = ExplodeString(extensionText, QStringLiteral(" ,;"), true);
  keyWords = ExplodeString(keyWordText, QStringLiteral(" ,;"), true);
}

bool TWaveStyleCondition::MatchesExtension(const QString& extension) const
{
  // The whole extension must equal a word, ignoring case: "wav" accepts "WAV" but neither "wave"
  // nor ".wav". An empty list matches nothing.
  return extensionWords.contains(extension, Qt::CaseInsensitive);
}

bool TWaveStyleCondition::ContainsKeyword(const QString& title) const
{
  for (const QString& word : keyWords)
    if (title.contains(word, Qt::CaseInsensitive))
      return true;
  return false;
}

bool TWaveStyleCondition::operator==(const TWaveStyleCondition& other) const
{
  // The word lists are left out because they follow from the texts.
  return extensionText == other.extensionText && keyWordText == other.keyWordText &&
         lowestRate == other.lowestRate && highestRate == other.highestRate &&
         lowestBits == other.lowestBits && highestBits == other.highestBits && channels == other.channels &&
         midSide == other.midSide && testExtensions == other.testExtensions &&
         testKeyWords == other.testKeyWords && testRate == other.testRate && testBits == other.testBits &&
         testChannels == other.testChannels;
}
