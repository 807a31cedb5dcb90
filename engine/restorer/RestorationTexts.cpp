/*
 * Looks up the display texts of a restoration method by its id. Each public function searches the
 * fixed table first and turns to the restorer's own methods only when the table has no such id, so
 * a table entry wins over a bundle method with the same number. Table texts go through Qt's
 * translation at the time of the call, while bundle texts are returned as they are. An id found in
 * neither place gives an empty string.
 */
#include "engine/restorer/RestorationTexts.h"

#include "engine/restorer/TWaveformRestorer.h"

#include <QCoreApplication>

namespace {

struct TBuiltInText
{
  // Zero is a valid id here, that of linear interpolation, so it can't serve as a mark for "no
  // method".
  qint64 id;
  const char* name;
  const char* shortName;
  const char* description;
};

// QT_TRANSLATE_NOOP only marks the literals for extraction and leaves them in the source language.
// Its context must match the one passed to translate() below, "Command" for short names and
// "Audio" for the rest, or the translation isn't found and the source text appears.
const TBuiltInText kTexts[] = {
    {0, QT_TRANSLATE_NOOP("Audio", "Linear Interpolation"), QT_TRANSLATE_NOOP("Command", "Linear"),
     QT_TRANSLATE_NOOP("Audio", "Draw a straight line between the first and last selected samples.")},
    {16, QT_TRANSLATE_NOOP("Audio", "Optimal for Small Clicks - 1 ms"),
     QT_TRANSLATE_NOOP("Command", "Click 1 ms"),
     QT_TRANSLATE_NOOP("Audio", "Optimal redraw for clicks smaller than 1 ms.")},
    {17, QT_TRANSLATE_NOOP("Audio", "Optimal for Common Clicks - 3 ms"),
     QT_TRANSLATE_NOOP("Command", "Click 3 ms"),
     QT_TRANSLATE_NOOP("Audio", "Optimal redraw for clicks smaller than 3 ms.")},
    {32, QT_TRANSLATE_NOOP("Audio", "Waveform Replacement - 4 s"), QT_TRANSLATE_NOOP("Command", "Replace 4s"),
     QT_TRANSLATE_NOOP("Audio",
                       "Replace the corrupted samples with the best match found in the material up to 4 "
                       "seconds to the left/right (slow).")},
    {33, QT_TRANSLATE_NOOP("Audio", "Waveform Replacement - 500 ms"),
     QT_TRANSLATE_NOOP("Command", "Replace 500 ms"),
     QT_TRANSLATE_NOOP("Audio",
                       "Replace the corrupted with the best match found in the material up to 500 ms to "
                       "the left/right (slow).")},
    {34, QT_TRANSLATE_NOOP("Audio", "Waveform Replacement - Left 6 s"),
     QT_TRANSLATE_NOOP("Command", "Replace Left 6s"),
     QT_TRANSLATE_NOOP("Audio",
                       "Replace the corrupted samples with the best match found in the material up to 6 "
                       "seconds to the left (slow).")},
    {35, QT_TRANSLATE_NOOP("Audio", "Waveform Replacement - Right 6 s"),
     QT_TRANSLATE_NOOP("Command", "Replace Right 6s"),
     QT_TRANSLATE_NOOP("Audio",
                       "Replace the corrupted samples with the best match found in the material up to 6 "
                       "seconds to the right (slow).")},
};

const TBuiltInText* BuiltIn(qint64 id)
{
  for (const auto& text : kTexts) {
    if (text.id == id)
      return &text;
  }
  return nullptr;
}

const TRestorationMethod* BundleMethod(qint64 id, const TWaveformRestorer* restorer)
{
  // A null restorer is allowed: id 16 still gets its table text, and an id outside the table gets
  // an empty string.
  if (!restorer)
    return nullptr;
  for (const auto& method : restorer->Methods()) {
    if (method.id == id)
      return &method;
  }
  return nullptr;
}

} // namespace

QString RestorationMethodName(qint64 id, const TWaveformRestorer* restorer)
{
  if (const TBuiltInText* text = BuiltIn(id))
    return QCoreApplication::translate("Audio", text->name);
  // The pointer leads into the restorer's own list, so the string is copied out at once and the
  // pointer is not kept.
  const TRestorationMethod* method = BundleMethod(id, restorer);
  return method ? method->name : QString();
}

QString RestorationMethodShortName(qint64 id, const TWaveformRestorer* restorer)
{
  if (const TBuiltInText* text = BuiltIn(id))
    return QCoreApplication::translate("Command", text->shortName);
  const TRestorationMethod* method = BundleMethod(id, restorer);
  // Bundle methods supply no short name here, so the full name stands in and may be longer than a
  // caller expects.
  return method ? method->name : QString();
}

QString RestorationMethodDescription(qint64 id, const TWaveformRestorer* restorer)
{
  if (const TBuiltInText* text = BuiltIn(id))
    return QCoreApplication::translate("Audio", text->description);
  const TRestorationMethod* method = BundleMethod(id, restorer);
  return method ? method->description : QString();
}
