/*
 * Builds, saves, restores and compares the complete look of a waveform display. Its own colours
 * and numbers are tagged values in one section, and the lanes, the condition and the two rulers
 * write themselves as sections nested in it. Restoring overlays the stored values on the present
 * ones, so a scheme should hold its intended defaults before it is read. The name alone is changed
 * on the way in, by translating its colour words.
 */
#include "gui/viewbase/TWaveColorScheme.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <QCoreApplication>

namespace {

// The alpha argument replaces the alpha byte of the packed value: Argb(0xFFB400B4, 100) has alpha
// 100, not 255.
QColor Argb(quint32 argb, int alpha = 255)
{
  QColor color = QColor::fromRgba(argb);
  color.setAlpha(alpha);
  return color;
}

} // namespace

// The condition and both ruler styles come from their own default constructors, and the name
// starts empty. The ruler mark line (alpha 100) and the two edit cursors (alpha 150) are
// translucent, unlike the playback cursor.
TWaveColorScheme::TWaveColorScheme()
    : lanes{TWaveChannelColors(0), TWaveChannelColors(1)}, laneSeparator(Argb(0xFF808080)),
      labelBackground(Qt::transparent), labelText(Qt::black), selectedLabelText(Qt::white),
      selectedLabelBackground(Argb(0xFF008080)), rulerMarkLine(Argb(0xFFB400B4, 100)),
      endOfAudio(Argb(0xFFB0B0B0)), cursorFocused(Argb(0xFFC80000, 150)),
      cursorUnfocused(Argb(0xFF323232, 150)), playbackCursor(Argb(0xFFFF6347))
{
}

void TWaveColorScheme::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  // Both lanes share the tag "cha", so only the index tells them apart; reading must use the same
  // pairs.
  lanes[0].WriteState(stream, "cha", 0);
  lanes[1].WriteState(stream, "cha", 1);
  condition.WriteState(stream, "con");
  TTaggedColor::Write(stream, laneSeparator, "ccs");
  stream.SetValue(name, "na8");
  stream.SetValue(int(npo), "npo");
  TTaggedColor::Write(stream, labelBackground, "cnb");
  TTaggedColor::Write(stream, labelText, "cna");
  TTaggedColor::Write(stream, selectedLabelText, "bna");
  TTaggedColor::Write(stream, selectedLabelBackground, "bns");
  timeRuler.WriteState(stream, "tru");
  levelRuler.WriteState(stream, "lru");
  TTaggedColor::Write(stream, rulerMarkLine, "cml");
  TTaggedColor::Write(stream, endOfAudio, "ceo");
  TTaggedColor::Write(stream, cursorFocused, "ccf");
  TTaggedColor::Write(stream, cursorUnfocused, "ccn");
  TTaggedColor::Write(stream, playbackCursor, "cpc");
  stream.SetValue(int(cursorWidth), "cw");
}

bool TWaveColorScheme::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  lanes[0].RestoreState(stream, "cha", 0);
  lanes[1].RestoreState(stream, "cha", 1);
  condition.RestoreState(stream, "con");
  laneSeparator = TTaggedColor::Read(stream, laneSeparator, "ccs");
  // The present name is the fallback, so it also passes through the translation when the tag is
  // missing.
  name = TranslateColorWords(stream.GetValue(name, "na8"));
  npo = stream.GetValue(int(npo), "npo");
  labelBackground = TTaggedColor::Read(stream, labelBackground, "cnb");
  labelText = TTaggedColor::Read(stream, labelText, "cna");
  selectedLabelText = TTaggedColor::Read(stream, selectedLabelText, "bna");
  selectedLabelBackground = TTaggedColor::Read(stream, selectedLabelBackground, "bns");
  // This call takes its number before the tag, unlike the other nested styles.
  timeRuler.RestoreState(stream, 0, "tru");
  levelRuler.RestoreState(stream, "lru");
  rulerMarkLine = TTaggedColor::Read(stream, rulerMarkLine, "cml");
  endOfAudio = TTaggedColor::Read(stream, endOfAudio, "ceo");
  cursorFocused = TTaggedColor::Read(stream, cursorFocused, "ccf");
  cursorUnfocused = TTaggedColor::Read(stream, cursorUnfocused, "ccn");
  playbackCursor = TTaggedColor::Read(stream, playbackCursor, "cpc");
  cursorWidth = stream.GetValue(int(cursorWidth), "cw");
  return true;
}

QString TWaveColorScheme::TranslateColorWords(QString name)
{
  static const char* const kWords[] = {"Yellow", "Red",   "Purple", "Pink", "Green",
                                       "Grey",   "Brown", "Orange", "Blue"};
  for (const char* word : kWords) {
    const QString english = QString::fromLatin1(word);
    // The match is case-sensitive and finds parts of words too. In "Dark Blue 2" the word is found
    // at 5 and its four characters are replaced, while "dark blue" stays as it is. Later words
    // search the text that earlier replacements have already changed.
    const int at = name.indexOf(english, 0, Qt::CaseSensitive);
    if (at >= 0)
      name.replace(at, english.size(), QCoreApplication::translate(nullptr, word));
  }
  return name;
}

// Names are compared as they stand, so a translated name differs from its English form.
bool TWaveColorScheme::operator==(const TWaveColorScheme& other) const
{
  return lanes[0] == other.lanes[0] && lanes[1] == other.lanes[1] && condition == other.condition &&
         laneSeparator == other.laneSeparator && name == other.name && npo == other.npo &&
         labelBackground == other.labelBackground && labelText == other.labelText &&
         selectedLabelText == other.selectedLabelText &&
         selectedLabelBackground == other.selectedLabelBackground && timeRuler == other.timeRuler &&
         levelRuler == other.levelRuler && rulerMarkLine == other.rulerMarkLine &&
         endOfAudio == other.endOfAudio && cursorFocused == other.cursorFocused &&
         cursorUnfocused == other.cursorUnfocused && playbackCursor == other.playbackCursor &&
         cursorWidth == other.cursorWidth;
}
