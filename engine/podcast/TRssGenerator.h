#pragma once

// Writes an RSS 2.0 document, optionally with the iTunes podcast tags, one
// element at a time: UTF-8, lines ended by CR LF, indented by tabs. Level 0
// is the channel, each higher level the next item. Texts are escaped
// wherever they go (element text, attribute values, CDATA sections), so
// that no title or address can end an element or add one.

#include <QByteArray>

enum class ERssElement : int
{
  kTitle = 0,
  kDescription = 1,
  kLink = 2,
  kGenerator = 3,
  kPubDate = 4,
  kLastBuildDate = 5,
  kChannelImage = 6,
  kEnclosure = 7,
  kGuid = 8,
  kItunesSubtitle = 9,
  kItunesSummary = 10,
  kItunesKeywords = 11,
  kItunesAuthor = 12,
  kItunesBlock = 13,
  kItunesExplicit = 14,
  kWebMaster = 15,
  kManagingEditor = 16,
  kCopyright = 17,
  kTtl = 18,
  kLanguage = 19,
  kSkipHours = 20,
  kSkipDays = 21,
  kItunesOwner = 22,
  kItunesNewFeedUrl = 23,
  kItunesCategory = 24,
  kItunesImage = 25,
  kAuthor = 26,
  kComments = 27,
  kSource = 28,
  kItunesDuration = 29,
  kCategory = 30,
};

enum class ERssAddResult : int
{
  kDone = 0,
  kLevelBelowCurrent = -2,
  kLevelSkipped = -3,
  kWrongLevel = -4,
  kNoChannelTitleOrLink = -5,
  kUnknownMediaType = -6,
  kEmptyEnclosure = -7,
};

class TRssGenerator
{
public:
  // Writes the declaration, the rss tag and "<channel>".
  explicit TRssGenerator(bool itunes);

  // text and extra are UTF-8; an empty text writes nothing, except where
  // the element is always written (titles, descriptions, block).
  ERssAddResult AddElement(int level, ERssElement kind, const QByteArray& text = QByteArray(),
                           const QByteArray& extra = QByteArray(), qint64 value = 0, qint64 value2 = 0);
  // Closes the open item, the channel and the document.
  QByteArray FinishFeed();

  int Level() const { return m_level; }

private:
  void Line(int indent, const QByteArray& content);
  void TextElement(int indent, const char* name, const QByteArray& text, bool cdata,
                   const QByteArray& attributes = QByteArray());

  QByteArray m_bytes;
  int m_level = -1;
  QByteArray m_channelTitle;
  QByteArray m_channelLink;
  bool m_titleRemembered = false;
  bool m_linkRemembered = false;
};

// "&", "<", ">" and '"' as entities.
QByteArray XmlEscaped(const QByteArray& text);
// The text as one or more CDATA sections: a "]]>" inside it is split.
QByteArray CdataSection(const QByteArray& text);
// The media type of an enclosure's extension ("mp3" -> "audio/mpeg"); empty when unknown.
QByteArray EnclosureMediaType(const QByteArray& fileName);
// "1:02:05" for 3725 seconds, "2:05" below an hour.
QByteArray ItunesDurationText(int seconds);

inline constexpr char kItunesNamespace[] = "http://www.itunes.com/dtds/podcast-1.0.dtd";
