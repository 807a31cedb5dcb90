/*
 * Converts text, int and float lists to and from tagged streams. Number lists are turned into
 * 32-bit words and texts side by side, and the stream's mode decides which of the two is stored.
 * Readers need no mode: they look for the text form first and fall back to the byte block. An
 * absent list comes back as no value, so callers can tell it from an empty one.
 */
#include "engine/devices/TaggedLists.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <QtEndian>

#include <cstring>

namespace {

// The 32-bit words of a list, whatever their meaning.
void WriteWords(TTaggedOutputStream& stream, const std::vector<quint32>& words, const QStringList& texts,
                const char* tag, int index)
{
  if (stream.GetMode() == TTaggedStream::kXmlMode) {
    QString text = QString::number(words.size());
    for (const QString& value : texts)
      text += QLatin1Char('|') + value;
    stream.SetValue(TString<char>(text.toLatin1().constData()), tag, index);
    return;
  }
  // One extra word in front holds the count, so two values take 4 * 3 = 12 bytes.
  QByteArray bytes(int(4 * (words.size() + 1)), '\0');
  qToLittleEndian<quint32>(quint32(words.size()), bytes.data());
  for (size_t i = 0; i < words.size(); ++i)
    qToLittleEndian<quint32>(words[i], bytes.data() + 4 * (i + 1));
  stream.SetValue(bytes, tag, index);
}

// The values as texts (XML form) or as words (binary form); none when missing.
template <typename T, typename FromText, typename FromWord>
std::optional<std::vector<T>> ReadValues(const TTaggedInputStream& stream, const char* tag, int index,
                                         FromText fromText, FromWord fromWord)
{
  // Stored texts start with the digits of the count, so getting this marker back means that no
  // text is there.
  const TString<char> missing("\x01");
  const TString<char> text = stream.GetValue(missing, tag, index);
  std::vector<T> values;
  if (text != missing) {
    const QStringList pieces = QString::fromLatin1(text.c_str()).split(QLatin1Char('|'));
    // A count that is not a number converts to 0, which gives an empty list.
    const int count = pieces.first().toInt();
    // Piece 0 is the count, so values start at 1: "3|5|6" gives 5 and 6, and "1|5|6" gives only 5.
    for (int i = 1; i < pieces.size() && i <= count; ++i)
      values.push_back(fromText(pieces[i]));
    return values;
  }
  const QByteArray bytes = stream.GetValue(QByteArray("\x01"), tag, index);
  if (bytes == QByteArray("\x01"))
    return std::nullopt;
  // A block too short to hold a count is present but empty, not missing.
  if (bytes.size() < 4)
    return values;
  const quint32 count = qFromLittleEndian<quint32>(bytes.constData());
  // Value i ends at byte 4 * (i + 2): a 12-byte block claiming five values yields two, since the
  // third would need 16 bytes.
  for (quint32 i = 0; i < count && 4 * (i + 2) <= quint32(bytes.size()); ++i)
    values.push_back(fromWord(qFromLittleEndian<quint32>(bytes.constData() + 4 * (i + 1))));
  return values;
}

} // namespace

void WriteTextList(TTaggedOutputStream& stream, const char* tag, const char* itemTag, const QStringList& list)
{
  TTaggedSectionScope section(stream, tag);
  stream.SetValue(int(list.size()), "Cnt");
  for (int i = 0; i < list.size(); ++i)
    stream.SetValue(list[i], itemTag, i);
}

std::optional<QStringList> ReadTextList(TTaggedInputStream& stream, const char* tag, const char* itemTag)
{
  TTaggedSectionScope section(stream, tag);
  if (!section.Exists())
    return std::nullopt;
  QStringList list;
  const int count = stream.GetValue(0, "Cnt");
  // Reading stops at the first index without an item, so a count that is too high gives a shorter
  // list without invented texts.
  for (int i = 0; i < count && stream.ExistKey(itemTag, i); ++i)
    list << stream.GetValue(QString(), itemTag, i);
  return list;
}

void WriteIntList(TTaggedOutputStream& stream, const std::vector<int>& list, const char* tag, int index)
{
  std::vector<quint32> words;
  QStringList texts;
  for (int value : list) {
    // Negative numbers wrap, -1 to 0xFFFFFFFF, and the cast back to int in ReadIntList undoes
    // this.
    words.push_back(quint32(value));
    texts << QString::number(value);
  }
  WriteWords(stream, words, texts, tag, index);
}

void WriteFloatList(TTaggedOutputStream& stream, const std::vector<float>& list, const char* tag, int index)
{
  std::vector<quint32> words;
  QStringList texts;
  for (float value : list) {
    quint32 word = 0;
    std::memcpy(&word, &value, 4);
    words.push_back(word);
    // Nine significant digits are enough for a 32-bit float to survive the way through text.
    texts << QString::number(double(value), 'g', 9);
  }
  WriteWords(stream, words, texts, tag, index);
}

std::optional<std::vector<int>> ReadIntList(const TTaggedInputStream& stream, const char* tag, int index)
{
  return ReadValues<int>(
      stream, tag, index, [](const QString& text) { return text.toInt(); },
      [](quint32 word) { return int(word); });
}

std::optional<std::vector<float>> ReadFloatList(const TTaggedInputStream& stream, const char* tag, int index)
{
  return ReadValues<float>(
      stream, tag, index, [](const QString& text) { return text.toFloat(); },
      [](quint32 word) {
        float value = 0;
        std::memcpy(&value, &word, 4);
        return value;
      });
}
