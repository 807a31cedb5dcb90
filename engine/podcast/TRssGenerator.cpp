/*
 * Builds an RSS 2.0 document as one growing byte buffer, with optional iTunes elements. The
 * constructor writes the opening lines, AddElement appends one element at a time, and FinishFeed
 * closes the open tags and returns the bytes. Elements must arrive in document order, the
 * channel's first and then item by item, because written text is not revisited. The level passed
 * with each element is 0 for the channel and otherwise the item's number, and a rise in it closes
 * one item and opens the next. Text passes through a character filter and is then escaped or
 * wrapped in CDATA.
 */
#include "engine/podcast/TRssGenerator.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>

namespace {

// Indexed by the bit number of the kSkipDays mask, so Sunday must stay first.
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Keys are lower case and without the dot, as EnclosureMediaType looks them up. An extension
// absent from here makes AddElement refuse the enclosure.
const QHash<QByteArray, QByteArray>& MediaTypes()
{
  static const QHash<QByteArray, QByteArray> types = {
      {"txt", "text/plain"},
      {"htm", "text/html"},
      {"html", "text/html"},
      {"css", "text/css"},
      {"png", "image/png"},
      {"gif", "image/gif"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"bmp", "image/bmp"},
      {"tif", "image/tiff"},
      {"bz2", "application/x-bzip"},
      {"gz", "application/x-gzip"},
      {"tar", "application/x-tar"},
      {"zip", "application/zip"},
      {"aif", "audio/aiff"},
      {"aiff", "audio/aiff"},
      {"mid", "audio/mid"},
      {"midi", "audio/mid"},
      {"mp3", "audio/mpeg"},
      {"ogg", "audio/ogg"},
      {"wav", "audio/wav"},
      {"wma", "audio/x-ms-wma"},
      {"asf", "video/x-ms-asf"},
      {"asx", "video/x-ms-asf"},
      {"avi", "video/avi"},
      {"mpg", "video/mpeg"},
      {"mpeg", "video/mpeg"},
      {"wmv", "video/x-ms-wmv"},
      {"wmx", "video/x-ms-wmx"},
      {"xml", "text/xml"},
      {"xsl", "text/xsl"},
      {"doc", "application/msword"},
      {"rtf", "application/msword"},
      {"xls", "application/excel"},
      {"pps", "application/vnd.ms-powerpoint"},
      {"ppt", "application/vnd.ms-powerpoint"},
      {"pdf", "application/pdf"},
      {"ai", "application/postscript"},
      {"eps", "application/postscript"},
      {"psd", "image/psd"},
      {"swf", "application/x-shockwave-flash"},
      {"ra", "audio/vnd.rn-realaudio"},
      {"ram", "audio/x-pn-realaudio"},
      {"rm", "application/vnd.rn-realmedia"},
      {"rv", "video/vnd.rn-realvideo"},
      {"exe", "application/x-msdownload"},
      {"pls", "audio/scpls"},
      {"m3u", "audio/x-mpegurl"},
  };
  return types;
}

QByteArray Attribute(const char* name, const QByteArray& value)
{
  return QByteArray(name) + "=\"" + XmlEscaped(value) + '"';
}

// The text as characters XML allows: valid UTF-8 (a broken sequence
// becomes U+FFFD), without the control characters other than tab and the
// line ends, which no reader of the feed would accept.
QByteArray XmlCharacters(const QByteArray& text)
{
  // Plain ASCII, the common case, is returned as it is; a forbidden control character or a byte
  // from 0x80 up sends the text through the UTF-16 round trip below.
  bool plain = true;
  for (char c : text)
    if ((uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') || uchar(c) >= 0x80)
      plain = false;
  if (plain)
    return text;
  static const QRegularExpression forbidden(
      QStringLiteral("[\\x{0}-\\x{8}\\x{B}\\x{C}\\x{E}-\\x{1F}\\x{FFFE}\\x{FFFF}]"));
  return QString::fromUtf8(text.constData(), text.size()).remove(forbidden).toUtf8();
}

} // namespace

// Serves both element text and attribute values. The apostrophe is left alone, which is enough
// because attributes are written in double quotes.
QByteArray XmlEscaped(const QByteArray& text)
{
  QByteArray escaped;
  escaped.reserve(text.size());
  for (char c : XmlCharacters(text)) {
    switch (c) {
    case '&':
      escaped += "&amp;";
      break;
    case '<':
      escaped += "&lt;";
      break;
    case '>':
      escaped += "&gt;";
      break;
    case '"':
      escaped += "&quot;";
      break;
    default:
      escaped += c;
    }
  }
  return escaped;
}

QByteArray CdataSection(const QByteArray& text)
{
  // Filtering has to come before the split: removing a control character from between "]]" and ">"
  // can create a new terminator.
  QByteArray inner = XmlCharacters(text);
  // "a]]>b" would end the section early. It is split in two, "<![CDATA[a]]]]><![CDATA[>b]]>",
  // which a parser joins back to the original text.
  inner.replace("]]>", "]]]]><![CDATA[>");
  return "<![CDATA[" + inner + "]]>";
}

// Looks at what follows the last dot, ignoring case: "Show.MP3" gives "audio/mpeg". A name without
// a dot or with an unlisted ending gives an empty result, and so does "a.mp3?x=1", whose ending is
// read as "mp3?x=1". No key is ten characters long, so the cut cannot create a match.
QByteArray EnclosureMediaType(const QByteArray& fileName)
{
  const int dot = fileName.lastIndexOf('.');
  if (dot < 0)
    return QByteArray();
  return MediaTypes().value(fileName.mid(dot + 1).toLower().left(10));
}

// 3725 seconds gives "1:02:05", 65 gives "1:05" and 5 gives "0:05". The leading number is never
// padded, and hours appear only from 3600 on.
QByteArray ItunesDurationText(int seconds)
{
  const int hours = seconds / 3600;
  const int minutes = seconds / 60 % 60;
  const QByteArray rest = QByteArray::number(seconds % 60).rightJustified(2, '0');
  if (hours > 0)
    return QByteArray::number(hours) + ':' + QByteArray::number(minutes).rightJustified(2, '0') + ':' + rest;
  return QByteArray::number(minutes) + ':' + rest;
}

// The namespace declaration is what makes the "itunes:" prefix legal. AddElement does not check
// for it, so a generator created with false must not be given iTunes kinds.
TRssGenerator::TRssGenerator(bool itunes)
{
  m_bytes.reserve(1000);
  Line(0, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
  if (itunes)
    Line(0, QByteArray("<rss xmlns:itunes=\"") + kItunesNamespace + "\" version=\"2.0\">");
  else
    Line(0, "<rss version=\"2.0\">");
  Line(0, "<channel>");
}

void TRssGenerator::Line(int indent, const QByteArray& content)
{
  m_bytes += QByteArray(indent, '\t') + content + "\r\n";
}

// The text is filtered and escaped here, but attributes are inserted as they come and must already
// be escaped, as Attribute does.
void TRssGenerator::TextElement(int indent, const char* name, const QByteArray& text, bool cdata,
                                const QByteArray& attributes)
{
  QByteArray line = QByteArray("<") + name;
  if (!attributes.isEmpty())
    line += ' ' + attributes;
  line += '>' + (cdata ? CdataSection(text) : XmlEscaped(text)) + "</" + name + '>';
  Line(indent, line);
}

// Most kinds write nothing for an empty text and still answer kDone. The meaning of extra, value
// and value2 depends on the kind: an email or a subcategory, a byte count, a bit mask, a picture's
// width and height.
ERssAddResult TRssGenerator::AddElement(int level, ERssElement kind, const QByteArray& text,
                                        const QByteArray& extra, qint64 value, qint64 value2)
{
  // A finished item cannot be reopened, and items cannot be skipped: at level 2 only 2 and 3 are
  // accepted. These two refusals leave the buffer and the level untouched.
  if (level < m_level)
    return ERssAddResult::kLevelBelowCurrent;
  if (level > m_level + 1)
    return ERssAddResult::kLevelSkipped;
  // Going from 0 to 1 writes "<item>"; from 1 to 2 writes "</item>" and then "<item>". This
  // happens before the kind is examined, so an element refused further down has already opened its
  // item and moved the level.
  if (level > m_level) {
    if (level >= 2)
      Line(1, "</item>");
    if (level >= 1)
      Line(1, "<item>");
  }
  m_level = level;
  const int indent = level == 0 ? 1 : 2;
  const bool empty = text.isEmpty();
  switch (kind) {
  case ERssElement::kTitle:
    if (level == 0) {
      // Kept for the channel's image, which repeats title and link. The flag is separate from the
      // text because an empty title counts as given, while an empty link does not.
      m_channelTitle = text;
      m_titleRemembered = true;
    }
    TextElement(indent, "title", text, true);
    break;
  case ERssElement::kDescription:
    TextElement(indent, "description", text, true);
    break;
  case ERssElement::kLink:
    if (level == 0 && !empty) {
      m_channelLink = text;
      m_linkRemembered = true;
    }
    if (!empty)
      TextElement(indent, "link", text, false);
    break;
  case ERssElement::kGenerator:
    if (!empty)
      TextElement(indent, "generator", text, false);
    break;
  case ERssElement::kPubDate:
    if (!empty)
      TextElement(indent, "pubDate", text, false);
    break;
  case ERssElement::kLastBuildDate:
    if (!empty)
      TextElement(indent, "lastBuildDate", text, false);
    break;
  case ERssElement::kChannelImage:
    if (level != 0)
      return ERssAddResult::kWrongLevel;
    // Both must have been added earlier, so the caller's order matters: title and link first, then
    // the image.
    if (!m_titleRemembered || !m_linkRemembered)
      return ERssAddResult::kNoChannelTitleOrLink;
    Line(indent, "<image>");
    TextElement(indent + 1, "url", text, false);
    TextElement(indent + 1, "title", m_channelTitle, true);
    TextElement(indent + 1, "link", m_channelLink, false);
    TextElement(indent + 1, "width", QByteArray::number(value), false);
    TextElement(indent + 1, "height", QByteArray::number(value2), false);
    Line(indent, "</image>");
    break;
  case ERssElement::kEnclosure: {
    if (level < 1)
      return ERssAddResult::kWrongLevel;
    // The type comes from the address's ending, not from the file's content.
    const QByteArray type = EnclosureMediaType(text);
    if (type.isEmpty())
      return ERssAddResult::kUnknownMediaType;
    if (value == 0)
      return ERssAddResult::kEmptyEnclosure;
    Line(2, "<enclosure " + Attribute("url", text) + " length=\"" + QByteArray::number(value) + "\" " +
                Attribute("type", type) + "/>");
    break;
  }
  case ERssElement::kGuid:
    // The text is an identifier only; without this attribute readers may take it for a link to
    // open.
    if (!empty)
      TextElement(indent, "guid", text, false, "isPermaLink=\"false\"");
    break;
  case ERssElement::kItunesSubtitle:
  case ERssElement::kItunesSummary:
  case ERssElement::kItunesKeywords:
  case ERssElement::kItunesAuthor: {
    // Indexed by distance from kItunesSubtitle, so the four enumerators must stay adjacent and in
    // this order.
    static const char* const names[] = {"itunes:subtitle", "itunes:summary", "itunes:keywords",
                                        "itunes:author"};
    if (!empty)
      TextElement(indent, names[int(kind) - int(ERssElement::kItunesSubtitle)], text, true);
    break;
  }
  case ERssElement::kItunesBlock:
    // The element's presence is the signal; the text argument is ignored.
    TextElement(indent, "itunes:block", "yes", false);
    break;
  case ERssElement::kItunesExplicit:
    if (!empty)
      TextElement(indent, "itunes:explicit", text, false);
    break;
  case ERssElement::kWebMaster:
    if (!empty)
      TextElement(indent, "webMaster", text, false);
    break;
  case ERssElement::kManagingEditor:
    if (!empty)
      TextElement(indent, "managingEditor", text, false);
    break;
  case ERssElement::kCopyright:
    if (!empty)
      TextElement(indent, "copyright", text, true);
    break;
  case ERssElement::kTtl:
    if (!empty)
      TextElement(indent, "ttl", text, true);
    break;
  case ERssElement::kLanguage:
    if (!empty)
      TextElement(indent, "language", text, false);
    break;
  case ERssElement::kSkipHours:
    // Bit n stands for hour n: a value of 5 lists hours 0 and 2. Zero writes no element at all.
    if (value != 0) {
      Line(indent, "<skipHours>");
      for (int hour = 0; hour < 24; ++hour)
        if (value & (qint64(1) << hour))
          TextElement(indent + 1, "hour", QByteArray::number(hour), false);
      Line(indent, "</skipHours>");
    }
    break;
  case ERssElement::kSkipDays:
    // The same scheme with Sunday as bit 0: 65 lists Sunday and Saturday.
    if (value != 0) {
      Line(indent, "<skipDays>");
      for (int day = 0; day < 7; ++day)
        if (value & (qint64(1) << day))
          TextElement(indent + 1, "day", kDayNames[day], false);
      Line(indent, "</skipDays>");
    }
    break;
  case ERssElement::kItunesOwner:
    // Either part is enough to write the owner, and the missing one is left out.
    if (!empty || !extra.isEmpty()) {
      Line(indent, "<itunes:owner>");
      if (!empty)
        TextElement(indent + 1, "itunes:name", text, true);
      if (!extra.isEmpty())
        TextElement(indent + 1, "itunes:email", extra, true);
      Line(indent, "</itunes:owner>");
    }
    break;
  case ERssElement::kItunesNewFeedUrl:
    if (!empty)
      TextElement(indent, "itunes:new-feed-url", text, true);
    break;
  case ERssElement::kItunesCategory:
    if (empty)
      break;
    // With a subcategory the outer element stays open around the inner one; without it a single
    // self-closing element is written.
    if (!extra.isEmpty()) {
      Line(indent, "<itunes:category " + Attribute("text", text) + ">");
      Line(indent, "<itunes:category " + Attribute("text", extra) + " />");
      Line(indent, "</itunes:category>");
    } else {
      Line(indent, "<itunes:category " + Attribute("text", text) + " />");
    }
    break;
  case ERssElement::kItunesImage:
    if (!empty)
      Line(indent, "<itunes:image " + Attribute("href", text) + "/>");
    break;
  case ERssElement::kAuthor:
    if (!empty)
      TextElement(indent, "author", text, false);
    break;
  case ERssElement::kComments:
    if (!empty)
      TextElement(indent, "comments", text, false);
    break;
  case ERssElement::kSource:
    // A null extra leaves the attribute out, whereas an empty but non-null one writes url="". The
    // category's domain below follows the same rule.
    if (!empty)
      TextElement(indent, "source", text, true, extra.isNull() ? QByteArray() : Attribute("url", extra));
    break;
  case ERssElement::kItunesDuration:
    if (!empty)
      TextElement(indent, "itunes:duration", text, false);
    break;
  case ERssElement::kCategory:
    if (!empty)
      TextElement(indent, "category", text, true, extra.isNull() ? QByteArray() : Attribute("domain", extra));
    break;
  }
  return ERssAddResult::kDone;
}

// Call it once, after the last element: the closing tags go into the same buffer, so a second call
// would append them again. The item tag is closed only if an item was opened.
QByteArray TRssGenerator::FinishFeed()
{
  if (m_level >= 1)
    Line(1, "</item>");
  Line(0, "</channel>");
  Line(0, "</rss>");
  return m_bytes;
}
