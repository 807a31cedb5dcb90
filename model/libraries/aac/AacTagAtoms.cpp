/*
 * Translates between MP4 tag atoms and FFmpeg's metadata dictionary, both ways through kAtomKeys.
 * An entry's value kind picks the conversion: text is carried as text, while track, disc and tempo
 * numbers change between decimal text and big-endian 16-bit fields. Values that cannot be
 * converted are left out without an error.
 */
#include "model/libraries/aac/AacTagAtoms.h"

#include "model/libraries/aac/FfmpegLibraries.h"

#include <QList>
#include <QtEndian>
#include <algorithm>

namespace {

enum class EAtomValue
{
  kText,
  kNumberAndTotal, // "trkn", "disk"
  kNumber16,       // "tmpo"
};

struct TAtomKey
{
  const char* atom;
  const char* key;
  EAtomValue value;
};

// A hex escape takes in all hex digits that follow, so names going on with A to F in either case
// are split after \xA9; "\xA9nam" needs no split, as n is no hex digit.
const TAtomKey kAtomKeys[] = {
    {"\xA9nam", "title", EAtomValue::kText},
    {"\xA9"
     "ART",
     "artist", EAtomValue::kText},
    {"aART", "album_artist", EAtomValue::kText},
    {"\xA9"
     "alb",
     "album", EAtomValue::kText},
    {"\xA9grp", "grouping", EAtomValue::kText},
    {"\xA9wrt", "composer", EAtomValue::kText},
    {"\xA9"
     "cmt",
     "comment", EAtomValue::kText},
    {"\xA9gen", "genre", EAtomValue::kText},
    {"\xA9"
     "day",
     "date", EAtomValue::kText},
    {"desc", "description", EAtomValue::kText},
    {"\xA9lyr", "lyrics", EAtomValue::kText},
    {"\xA9"
     "enc",
     "encoder", EAtomValue::kText},
    {"cprt", "copyright", EAtomValue::kText},
    {"trkn", "track", EAtomValue::kNumberAndTotal},
    {"disk", "disc", EAtomValue::kNumberAndTotal},
    {"tmpo", "tmpo", EAtomValue::kNumber16},
};

// Makes the 8-byte atom: "3/12" becomes 00 00 00 03 00 0C 00 00. An unreadable number or one above
// 65535 gives an empty result; an unreadable total counts as 0, a larger one as 65535.
QByteArray NumberAndTotalAtom(const QByteArray& text)
{
  const QList<QByteArray> parts = text.split('/');
  bool numberRead = false;
  const uint number = parts.value(0).trimmed().toUInt(&numberRead);
  if (!numberRead || number > 0xFFFF)
    return {};
  const uint total = parts.size() > 1 ? parts[1].trimmed().toUInt() : 0;
  QByteArray atom(8, '\0');
  qToBigEndian<quint16>(quint16(number), atom.data() + 2);
  qToBigEndian<quint16>(quint16(std::min(total, 0xFFFFu)), atom.data() + 4);
  return atom;
}

QByteArray NumberAndTotalText(const QByteArray& atom)
{
  if (atom.size() < 6)
    return {};
  const int number = qFromBigEndian<quint16>(atom.constData() + 2);
  const int total = qFromBigEndian<quint16>(atom.constData() + 4);
  // A total of 0 means unknown, so the text is "3" and not "3/0".
  return total ? QByteArray::number(number) + '/' + QByteArray::number(total) : QByteArray::number(number);
}

// Tells a display text from a binary number. An empty value would pass too, but the caller has
// skipped those.
bool IsDisplayText(const QByteArray& value)
{
  return std::all_of(value.begin(), value.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '/' || c == ' '; });
}

} // namespace

void AddAtomsOfMetadata(const AVDictionary* metadata, TAacTagAtoms& atoms)
{
  for (const TAtomKey& entry : kAtomKeys) {
    const AVDictionaryEntry* found = Ffmpeg().av_dict_get(metadata, entry.key, nullptr, 0);
    if (!found || !found->value || !*found->value)
      continue;
    const QByteArray text(found->value);
    switch (entry.value) {
    case EAtomValue::kText:
      // The container is a multi-hash, so this adds to values already there rather than replacing
      // them.
      atoms.insert(entry.atom, text);
      break;
    case EAtomValue::kNumberAndTotal:
      if (const QByteArray atom = NumberAndTotalAtom(text); !atom.isEmpty())
        atoms.insert(entry.atom, atom);
      break;
    case EAtomValue::kNumber16: {
      bool read = false;
      const uint number = text.trimmed().toUInt(&read);
      if (read && number <= 0xFFFF) {
        QByteArray atom(2, '\0');
        qToBigEndian<quint16>(quint16(number), atom.data());
        atoms.insert(entry.atom, atom);
      }
      break;
    }
    }
  }
}

bool AddMetadataOfAtoms(const TAacTagAtoms& atoms, AVDictionary** metadata)
{
  for (const TAtomKey& entry : kAtomKeys) {
    const QByteArray value = atoms.value(entry.atom);
    if (value.isEmpty())
      continue;
    QByteArray text;
    switch (entry.value) {
    case EAtomValue::kText:
      // Text ends at the first zero byte, if there is one.
      text = value.left(value.indexOf('\0') < 0 ? value.size() : value.indexOf('\0'));
      break;
    case EAtomValue::kNumberAndTotal:
      // The tag layer hands display texts ("3/12"), files binary numbers.
      text = IsDisplayText(value) ? value : NumberAndTotalText(value);
      break;
    case EAtomValue::kNumber16:
      if (IsDisplayText(value))
        text = value;
      else if (value.size() == 2)
        text = QByteArray::number(qFromBigEndian<quint16>(value.constData()));
      break;
    }
    // av_dict_set copies key and value, so the local text may go out of scope.
    if (!text.isEmpty() && Ffmpeg().av_dict_set(metadata, entry.key, text.constData(), 0) < 0)
      return false;
  }
  return true;
}
