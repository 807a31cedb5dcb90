/*
 * Moves APEv2 tag items between a libwavpack context and the comment blob in the properties.
 * Reading collects the text items and then the binary ones in one tag set; appending starts from
 * the blob, fills in the variables and adds the items to the context. The library is asked twice
 * for each name and value, first without a buffer for the length and then for the bytes. Appended
 * items reach the file only when the caller writes the tag, and the returned flag tells it whether
 * there is one to write.
 */
#include "model/codecs/WavPackTags.h"

#include "model/codecs/VorbisComments.h"

#include <QString>
#include <vector>

namespace {

// Far beyond any text tag; a larger item is taken for damage and skipped.
constexpr int kMaxItemBytes = 16 << 20;

// APEv2 item names are 2 to 255 printable ASCII characters, and a few are
// reserved for the tag formats themselves.
bool IsApeItemName(const QByteArray& name)
{
  if (name.size() < 2 || name.size() > 255)
    return false;
  // Bytes from 0x80 up are refused either way: they are negative where char is signed and above
  // 0x7E where it is not.
  for (const char c : name)
    if (c < 0x20 || c > 0x7E)
      return false;
  for (const char* reserved : {"ID3", "TAG", "OggS", "MP+"})
    if (name.compare(reserved, Qt::CaseInsensitive) == 0)
      return false;
  return true;
}

// Binary items (cover art) ride in the set marked, in base64, so that a save
// writes them back as they were.
void ReadBinaryItems(WavpackContext* context, TCommentTags& tags)
{
  const int count = WavpackGetNumBinaryTagItems(context);
  for (int i = 0; i < count; ++i) {
    const int nameLength = WavpackGetBinaryTagItemIndexed(context, i, nullptr, 0);
    if (nameLength <= 0 || nameLength > 255)
      continue;
    // One more than the length, for the terminating zero: a name of 17 characters needs 18.
    std::vector<char> name(size_t(nameLength) + 1);
    WavpackGetBinaryTagItemIndexed(context, i, name.data(), int(name.size()));
    const int valueLength = WavpackGetBinaryTagItem(context, name.data(), nullptr, 0);
    if (valueLength <= 0 || valueLength > kMaxItemBytes)
      continue;
    QByteArray value(valueLength, '\0');
    // Binary bytes come without a terminator, so the buffer has the exact length; any other count
    // skips the item.
    if (WavpackGetBinaryTagItem(context, name.data(), value.data(), valueLength) != valueLength)
      continue;
    // The mark keeps a binary item apart from a text item of the same name.
    tags.SetTagString(TagTextOf(QChar(kBinaryItemMark) + QString::fromLatin1(name.data(), nameLength)),
                      TagTextOf(QString::fromLatin1(value.toBase64())));
  }
}

// Writes the marked binary items back; true when there was one.
bool AppendBinaryItems(WavpackContext* context, const TCommentTags& tags)
{
  bool any = false;
  for (int i = 0; i < tags.Count(); ++i) {
    const QString marked = QStringOfTagText(tags.Tag(i));
    if (!marked.startsWith(QChar(kBinaryItemMark)))
      continue;
    // The mark must come off first, since IsApeItemName refuses control characters.
    const QByteArray name = marked.mid(1).toLatin1();
    // Strict decoding drops an item with damaged base64 instead of writing part of it.
    const auto decoded = QByteArray::fromBase64Encoding(QStringOfTagText(tags.Value(i)).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!IsApeItemName(name) || !decoded || decoded.decoded.isEmpty() ||
        decoded.decoded.size() > kMaxItemBytes)
      continue;
    // The call stands left of the "or" so that it still runs once any is true.
    any = WavpackAppendBinaryTagItem(context, name.constData(), decoded.decoded.constData(),
                                     decoded.decoded.size()) ||
          any;
  }
  return any;
}

} // namespace

void ReadWavPackTags(WavpackContext* context, TFIO_FileProperties* properties, const FIO_THostInfo& host)
{
  TCommentTags tags;
  const int count = WavpackGetNumTagItems(context);
  for (int i = 0; i < count; ++i) {
    const int nameLength = WavpackGetTagItemIndexed(context, i, nullptr, 0);
    if (nameLength <= 0 || nameLength > 255)
      continue;
    std::vector<char> name(size_t(nameLength) + 1);
    WavpackGetTagItemIndexed(context, i, name.data(), int(name.size()));
    const int valueLength = WavpackGetTagItem(context, name.data(), nullptr, 0);
    if (valueLength <= 0 || valueLength > kMaxItemBytes)
      continue;
    std::vector<char> value(size_t(valueLength) + 1);
    WavpackGetTagItem(context, name.data(), value.data(), int(value.size()));
    // The explicit length keeps zero characters inside the value, which separate the parts of an
    // item.
    tags.SetTagString(TagTextOf(QString::fromUtf8(name.data(), nameLength)),
                      TagTextOf(QString::fromUtf8(value.data(), valueLength)));
  }
  ReadBinaryItems(context, tags);
  // A file without usable items leaves the properties' blob as it was.
  if (!tags.IsEmpty())
    StoreCommentTags(properties->metadata, tags, host);
}

bool AppendWavPackTags(WavpackContext* context, const TFIO_FileProperties* properties, void* writer,
                       const FIO_THostInfo& host)
{
  // A local set, so the title and variables are replaced for this file only and the blob keeps its
  // own texts.
  TCommentTags tags = CommentTagsOfBlob(properties->metadata);
  if (properties->fileTitle.data && properties->fileTitle.size > 0)
    ReplaceFileNameInTitle(tags, QString::fromUtf8(static_cast<const char*>(properties->fileTitle.data),
                                                   properties->fileTitle.size));
  ResolveCommentVariables(tags, writer, host);
  bool any = false;
  for (int i = 0; i < tags.Count(); ++i) {
    const QByteArray name = QStringOfTagText(tags.Tag(i)).toUtf8();
    const QByteArray value = QStringOfTagText(tags.Value(i)).toUtf8();
    // Unsuitable items are passed over one by one without failing the save; the marked ones are
    // left to AppendBinaryItems.
    if (!IsApeItemName(name) || value.isEmpty() || IsBinaryTag(tags.Tag(i)))
      continue;
    any = WavpackAppendTagItem(context, name.constData(), value.constData(), value.size()) || any;
  }
  // Called before the flag is tested, so binary items are added even when text items already were.
  return AppendBinaryItems(context, tags) || any;
}
