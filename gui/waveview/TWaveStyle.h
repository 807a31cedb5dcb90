#pragma once

#include "gui/viewbase/TWaveColorScheme.h"

#include <vector>

// A display style: a name and two colour schemes, the first for the main
// wave control and the second for the secondary one (the overview).
class TWaveStyle
{
public:
  // The section (tag, index) holds "nam" and, for scheme i, a section "wss" i
  // with the scheme in its own section "wss" 0 inside.
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  // False without the section. A missing name reads as empty; a missing
  // scheme keeps what it held.
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index = 0);

  bool operator==(const TWaveStyle& other) const
  {
    return name == other.name && schemes[0] == other.schemes[0] && schemes[1] == other.schemes[1];
  }

  QString name;                // "nam"
  TWaveColorScheme schemes[2]; // "wss" 0 and 1
};

// What the style choice knows of an audio file.
struct TWaveStyleSubject
{
  QString title;     // the document's title
  QString extension; // the extension of its file name
  int sampleRate = 0;
  int bitsPerSample = 0;
  int channels = 0;
  bool showsMidSide = false; // the control shows Mid/Side
};

// The score of one condition for a file: the number of enabled tests that
// pass (plus 1 for a Mid/Side preference met), or -1 when an enabled test
// fails. A test switched on with an empty word list is skipped.
int ScoreWaveStyleCondition(const TWaveStyleCondition& condition, const TWaveStyleSubject& subject);

// The style for a file among the conditional styles 1 to 14 (by their first
// scheme's condition): the highest score wins, the lower number on equal
// scores, and a score of 0 never beats the default style 0.
int ChooseWaveStyle(const std::vector<TWaveStyle>& styles, const TWaveStyleSubject& subject);
