/*
 * Reads CD-Text records from a raw disc block or a tagged stream, writes them to a stream, and
 * compares, copies and summarises them. The text array, the fields of the raw block and the tag
 * tables share one index order, so reordering one alone would put texts in the wrong fields.
 * Saving uses only the 8-bit tags, while restoring falls back to older forms.
 */
#include "foundation/variables/TCdTextInfo.h"

#include "foundation/core/TString.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QTextCodec>

namespace {

// The tags of the nine texts as 8-bit strings, and the older 16-bit tags of
// the first six, which files of earlier versions hold.
const char* const kTextTags[TCdTextInfo::kTextCount] = {"ti8", "pe8", "sw8", "co8", "ar8",
                                                        "me8", "did", "gen", "pro"};
const char* const kOldTextTags[6] = {"tit", "per", "swr", "com", "arr", "mes"};

// Tries UTF-8 first and decodes the same bytes again as Latin-1 if any sequence is invalid: the
// bytes 43 E9 41 are not UTF-8 and become "CéA".
QString DecodeRawText(const char* field, int size)
{
  // The text ends at its zero inside the field: a field without one holds
  // at most all of its bytes but the last, where the zero belongs.
  const int length = int(qstrnlen(field, uint(size - 1)));
  const QByteArray bytes(field, length);
  QTextCodec::ConverterState state;
  const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), length, &state);
  return state.invalidChars > 0 ? QString::fromLatin1(bytes) : text;
}

} // namespace

QString ReadCdStoredText(const TTaggedInputStream& stream, const char* tag)
{
  // The marker tells a missing tag from a stored empty text: only a missing one leads to the
  // 16-bit read.
  static const TString<char> kMissing("\x01missing");
  const TString<char> text = stream.GetValue(kMissing, tag);
  return text == kMissing ? stream.GetValue(QString(), tag) : text.qString();
}

TCdTextInfo TCdTextInfo::FromRawBlock(const QByteArray& block)
{
  TCdTextInfo info;
  // A block under 1445 bytes gives the default record; extra bytes at the end are ignored.
  if (block.size() < kRawBlockSize)
    return info;
  const char* data = block.constData();
  for (int i = 0; i < kTextCount; ++i)
    info.texts[size_t(i)] = DecodeRawText(data + i * kRawFieldSize, kRawFieldSize);
  const auto* codes = reinterpret_cast<const uchar*>(data + kTextCount * kRawFieldSize);
  // Low byte first: 80 01 gives 0x0180. The unsigned view matters, since a signed 0x80 would widen
  // to 0xFF80 and spoil the high byte.
  info.genreCode = qint16(quint16(codes[0]) | quint16(codes[1]) << 8);
  info.characterCode = qint8(codes[2]);
  info.languageCode = qint8(codes[3]);
  info.copyright = qint8(codes[4]);
  return info;
}

bool TCdTextInfo::operator==(const TCdTextInfo& other) const
{
  return texts == other.texts && genreCode == other.genreCode && characterCode == other.characterCode &&
         languageCode == other.languageCode && copyright == other.copyright;
}

void TCdTextInfo::AssignContent(const TCdTextInfo& other)
{
  // The whole-record assignment overwrites clipId too, hence the saved copy.
  const int owner = clipId;
  *this = other;
  clipId = owner;
}

bool TCdTextInfo::IsEmpty() const
{
  for (const QString& text : texts)
    if (!text.isEmpty())
      return false;
  return true;
}

QString TCdTextInfo::GetSummary(int maxLength) const
{
  QString summary;
  for (const QString& text : texts) {
    if (text.isEmpty())
      continue;
    if (!summary.isEmpty())
      summary += QStringLiteral(" / ");
    summary += text;
    // With maxLength 20, a summary of 24 characters stays whole and one of 25 becomes 20 plus the
    // dots. Later texts are then not visited.
    if (summary.size() > maxLength + 4)
      return summary.left(maxLength) + QStringLiteral("...");
  }
  return summary;
}

void TCdTextInfo::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  for (int i = 0; i < kTextCount; ++i)
    stream.SetValue(TString<char>(texts[size_t(i)]), kTextTags[i]);
  stream.SetValue(int(genreCode), "gec");
  stream.SetValue(int(characterCode), "chc");
  stream.SetValue(int(languageCode), "lco");
  stream.SetValue(int(copyright), "cpy");
}

bool TCdTextInfo::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  for (int i = 0; i < kTextCount; ++i) {
    QString text = ReadCdStoredText(stream, kTextTags[i]);
    // Only the first six texts have a 16-bit tag, so the index test also keeps the table access in
    // range.
    if (text.isEmpty() && i < 6)
      text = stream.GetValue(QString(), kOldTextTags[i]);
    // This program's first montages kept the texts by index.
    texts[size_t(i)] = !text.isEmpty() ? text : stream.GetValue(QString(), "txt", i);
  }
  // The current value serves as the default. The texts differ: one found under no tag becomes
  // empty.
  genreCode = qint16(stream.GetValue(int(genreCode), "gec"));
  characterCode = qint8(stream.GetValue(int(characterCode), "chc"));
  languageCode = qint8(stream.GetValue(int(languageCode), "lco"));
  copyright = qint8(stream.GetValue(int(copyright), "cpy"));
  return true;
}
