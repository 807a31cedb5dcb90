#pragma once

#include <QString>
#include <QStringList>

class TTaggedInputStream;
class TTaggedOutputStream;

// For which audio files a display style is meant: file extensions, words of
// the title, a sample-rate and bit range, a channel count and Mid/Side
// display, each test switched on separately. The montage uses the same
// record for its clip colours.
class TWaveStyleCondition
{
public:
  // The values the style page offers; a stored condition is read into them.
  static constexpr qint32 kLowestRate = 5000;
  static constexpr qint32 kHighestRate = 384000;
  static constexpr qint32 kMostChannels = 2;
  // The bit choices: integer resolutions, and float ones as negative sizes.
  static constexpr qint32 kBitChoices[] = {8, 16, 20, 24, 32, -32, -64};

  TWaveStyleCondition() = default;
  TWaveStyleCondition(const TWaveStyleCondition& other);
  TWaveStyleCondition& operator=(const TWaveStyleCondition& other);

  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index = 0);

  // Rebuilds both word lists from their texts, split at blanks, commas and
  // semicolons.
  void UpdateWordLists();
  bool MatchesExtension(const QString& extension) const;
  bool ContainsKeyword(const QString& title) const;

  bool operator==(const TWaveStyleCondition& other) const;

  QStringList extensionWords;  // derived from extensionText
  QStringList keyWords;        // derived from keyWordText
  QString extensionText;       // "exw"
  QString keyWordText;         // "kew"
  qint32 lowestRate = 5000;    // "sr1"
  qint32 highestRate = 192000; // "sr2"
  qint32 lowestBits = 8;       // "bi1": compared as absolute values
  qint32 highestBits = 32;     // "bi2"
  qint32 channels = 2;         // "ch"
  bool midSide = false;        // "ms"
  bool testExtensions = false; // "cex"
  bool testKeyWords = false;   // "cke"
  bool testRate = false;       // "csr"
  bool testBits = false;       // "cbi"
  bool testChannels = false;   // "cch"
};
