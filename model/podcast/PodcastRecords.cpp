/*
 * Stores the feed's and the episodes' extra data in a tagged stream and reads it back, one short
 * tag per field. Each WriteState has a RestoreState that must use the same tags, since a tag found
 * on one side only silently loses its field. Restoring works on top of the current values: a
 * missing tag leaves the field as it was, so a new record ends up with its defaults. The flag
 * arrays travel as byte blocks and the iTunes categories as a counted list in a section of their
 * own.
 */
#include "model/podcast/PodcastRecords.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/podcast/PodcastStreamTexts.h"

namespace {

// One byte per flag, 1 for set and 0 for clear: skip days with only Sunday and Saturday set give
// the seven bytes 1 0 0 0 0 0 1.
template <size_t N> QByteArray FlagBytes(const std::array<bool, N>& flags)
{
  QByteArray bytes(static_cast<int>(N), '\0');
  for (size_t i = 0; i < N; ++i)
    bytes[int(i)] = flags[i] ? 1 : 0;
  return bytes;
}

// A block of another length than the record's is refused whole: a short
// one would leave days set that the file never named.
template <size_t N> void ReadFlagBytes(const QByteArray& bytes, std::array<bool, N>& flags)
{
  // A missing tag arrives here as an empty block, so it fails this test too and the flags keep
  // their values.
  if (bytes.size() != int(N))
    return;
  for (size_t i = 0; i < N; ++i)
    flags[i] = bytes[int(i)] != 0;
}

} // namespace

// The tags are part of the file format; renaming one makes the field unreadable in files already
// saved.
void TPodcastFeedData::WriteState(TTaggedOutputStream& stream) const
{
  SetText8(stream, webmaster, "web");
  SetText8(stream, editor, "edi");
  SetText8(stream, copyright, "cop");
  SetText8(stream, category, "cat");
  SetText8(stream, categoryDomain, "cad");
  SetText8(stream, timeToLive, "ttl");
  SetText8(stream, language, "lan");
  stream.SetValue(FlagBytes(skipDays), "skd");
  stream.SetValue(FlagBytes(skipHours), "skh");
  SetText8(stream, itunesSubtitle, "sub");
  SetText8(stream, itunesSummary, "sum");
  SetText8(stream, itunesKeywords, "key");
  SetText8(stream, itunesAuthor, "aut");
  SetText8(stream, itunesOwnerName, "ona");
  SetText8(stream, itunesOwnerEmail, "oem");
  SetText8(stream, itunesNewFeedUrl, "nfe");
  SetText8(stream, itunesPicture, "pic");
  stream.SetValue(itunesBlock, "hid");
  {
    // The braces end the section before "exp" is written; the entry tags "Siz" and "E" stand
    // inside "cai", where they cannot meet the record's own tags.
    const TTaggedSectionScope list(stream, "cai");
    stream.SetValue(int(itunesCategories.size()), "Siz");
    for (int i = 0; i < itunesCategories.size(); ++i)
      SetText8(stream, itunesCategories[i], "E", i);
  }
  stream.SetValue(explicitness, "exp");
}

void TPodcastFeedData::RestoreState(TTaggedInputStream& stream)
{
  webmaster = GetText8(stream, webmaster, "web");
  editor = GetText8(stream, editor, "edi");
  copyright = GetText8(stream, copyright, "cop");
  category = GetText8(stream, category, "cat");
  categoryDomain = GetText8(stream, categoryDomain, "cad");
  timeToLive = GetText8(stream, timeToLive, "ttl");
  language = GetText8(stream, language, "lan");
  ReadFlagBytes(stream.GetValue(QByteArray(), "skd"), skipDays);
  ReadFlagBytes(stream.GetValue(QByteArray(), "skh"), skipHours);
  itunesSubtitle = GetText8(stream, itunesSubtitle, "sub");
  itunesSummary = GetText8(stream, itunesSummary, "sum");
  itunesKeywords = GetText8(stream, itunesKeywords, "key");
  itunesAuthor = GetText8(stream, itunesAuthor, "aut");
  itunesOwnerName = GetText8(stream, itunesOwnerName, "ona");
  itunesOwnerEmail = GetText8(stream, itunesOwnerEmail, "oem");
  itunesNewFeedUrl = GetText8(stream, itunesNewFeedUrl, "nfe");
  itunesPicture = GetText8(stream, itunesPicture, "pic");
  itunesBlock = stream.GetValue(itunesBlock, "hid");
  {
    const TTaggedSectionScope list(stream, "cai");
    // With the section present the list is replaced, even by an empty one when "Siz" is 0 or
    // missing; without it the current categories stay.
    if (list.Exists()) {
      itunesCategories.clear();
      const int count = stream.GetValue(0, "Siz");
      for (int i = 0; i < count; ++i) {
        // The stored count is only an upper limit: with "Siz" 5 and entries 0 to 2 present, three
        // categories are read and the loop ends at index 3.
        if (!stream.ExistKey("E", i))
          break;
        itunesCategories << GetText8(stream, QByteArray(), "E", i);
      }
    }
  }
  explicitness = stream.GetValue(explicitness, "exp");
}

void TPodcastEpisodeData::WriteState(TTaggedOutputStream& stream) const
{
  SetText8(stream, author, "aut");
  SetText8(stream, comments, "com");
  SetText8(stream, category, "cat");
  SetText8(stream, categoryDomain, "cad");
  SetText8(stream, sourceTitle, "sti");
  SetText8(stream, sourceUrl, "sur");
  SetText8(stream, itunesSubtitle, "sub");
  SetText8(stream, itunesSummary, "sum");
  SetText8(stream, itunesKeywords, "key");
  // "iau" here, because "aut" already holds the episode's RSS author; in the feed's record "aut"
  // is the iTunes author.
  SetText8(stream, itunesAuthor, "iau");
  stream.SetValue(duration, "dun");
  stream.SetValue(itunesBlock, "hid");
  stream.SetValue(explicitness, "exp");
}

// Restoring into a record that is already filled mixes old and stored values when tags are
// missing, so start from a new one to get just the file's contents.
void TPodcastEpisodeData::RestoreState(TTaggedInputStream& stream)
{
  author = GetText8(stream, author, "aut");
  comments = GetText8(stream, comments, "com");
  category = GetText8(stream, category, "cat");
  categoryDomain = GetText8(stream, categoryDomain, "cad");
  sourceTitle = GetText8(stream, sourceTitle, "sti");
  sourceUrl = GetText8(stream, sourceUrl, "sur");
  itunesSubtitle = GetText8(stream, itunesSubtitle, "sub");
  itunesSummary = GetText8(stream, itunesSummary, "sum");
  itunesKeywords = GetText8(stream, itunesKeywords, "key");
  itunesAuthor = GetText8(stream, itunesAuthor, "iau");
  duration = stream.GetValue(duration, "dun");
  itunesBlock = stream.GetValue(itunesBlock, "hid");
  explicitness = stream.GetValue(explicitness, "exp");
}

// The hours are written without leading zeros, and the text is empty when no hour is set.
QByteArray SkipHoursText(const TPodcastFeedData& data)
{
  QByteArrayList hours;
  for (int hour = 0; hour < 24; ++hour)
    if (data.skipHours[size_t(hour)])
      hours << QByteArray::number(hour);
  return hours.join(',');
}
