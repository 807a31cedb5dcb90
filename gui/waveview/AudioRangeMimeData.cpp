/*
 * Writes a frame range of a file to mime data and reads ranges back, with stricter rules for text
 * from elsewhere than for this program's own block. Reading tries the block first, then foreign
 * XML, then a lone local file URL, and the first form present decides the result even when it
 * turns out unusable. Names from XML or a URL must pass the audio file check before they reach the
 * caller, while a block's name is handed over unchecked. Ranges include both ends, so an end one
 * below the start means an empty range.
 */
#include "gui/waveview/AudioRangeMimeData.h"

#include "foundation/core/TFileName.h"
#include "foundation/core/TTaggedInputStream.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/TAudioRegion.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <limits>

namespace {

const char kPlainText[] = "text/plain";
const char kHtml[] = "text/html";
const char kOwnSourceLine[] = "<sourceApp>Sonmira</sourceApp>";
// A range text is a few hundred characters; anything far longer is not one.
constexpr int kMaxXmlLength = 64 * 1024;

// The writer runs without a document or element around the text, so nothing but the escaping of
// characters such as < and & happens.
QString EscapedCharacters(const QString& text)
{
  QString escaped;
  QXmlStreamWriter writer(&escaped);
  writer.writeCharacters(text);
  return escaped;
}

// The length test comes first, which keeps the searches from running through a huge text. Text
// with this program's own source line is turned away, so a range copied here is not taken for
// another program's.
bool IsForeignRangeText(const QString& text)
{
  return text.size() <= kMaxXmlLength && text.startsWith(QLatin1String("<?xml")) &&
         text.contains(QLatin1String("<qbx-xml")) && !text.contains(QLatin1String(kOwnSourceLine));
}

// False for a range that no file can hold (a negative start or size, or an
// end past the largest frame position): the block comes from another program.
bool ReadBlock(const QByteArray& bytes, TAudioRegion& region, TFileName& file)
{
  region = TAudioRegion();
  const TTaggedInputStream stream(TTaggedStream::kXmlMode, bytes, TTaggedStream::kAutoDelete,
                                  TTaggedInputStream::kNoThrow, TTaggedInputStream::kCheck);
  // An unreadable block still counts as read: the region is at its defaults and the file is
  // untouched, so callers check the file name themselves.
  if (!stream.IsValid())
    return true;
  const long long start = stream.GetValue(0LL, "SelStart");
  const long long size = stream.GetValue(0LL, "SelSize");
  // Subtracting from the maximum avoids the overflow that start + size could cause. Start 100 with
  // size 50 passes and gives end 149; size 0 gives end 99, an empty range.
  if (start < 0 || size < 0 || size > std::numeric_limits<long long>::max() - start)
    return false;
  file = TFileName(stream.GetValue(TString<char>(), "FileName").qString());
  region.name = stream.GetValue(QString(), "Name");
  region.start = start;
  region.end = start + size - 1;
  region.channels = stream.GetValue(static_cast<long long>(region.channels), "Channels");
  region.fullRange = stream.GetValue(region.fullRange, "IsFullRange");
  return true;
}

// Only the file name, start and end are read; what was read before an error stays.
void ReadXml(const QString& text, TAudioRegion& region, TFileName& file)
{
  region = TAudioRegion();
  file = TFileName();
  if (!IsForeignRangeText(text))
    return;
  QXmlStreamReader reader(text);
  while (!reader.atEnd() && !reader.hasError()) {
    if (reader.readNext() != QXmlStreamReader::StartElement)
      continue;
    const QStringRef name = reader.name();
    const bool isFile = name == QLatin1String("filename");
    const bool isStart = name == QLatin1String("start");
    const bool isEnd = name == QLatin1String("end");
    if (!isFile && !isStart && !isEnd)
      continue;
    // An element without text yields its end tag here and is passed over, leaving the earlier
    // value.
    if (reader.readNext() != QXmlStreamReader::Characters)
      continue;
    const QString value = reader.text().toString();
    if (isFile)
      file = TFileName(value);
    else if (isStart)
      region.start = value.toLongLong();
    else
      region.end = value.toLongLong();
  }
  // Start 500 with end 200 clears the file as well, and the empty name then makes
  // ParseAudioRangeMimeData fail; 10 to 10 stays as a range of one frame.
  if (region.start < 0 || region.end < region.start) {
    region.start = 0;
    region.end = -1;
    region.name.clear();
    file = TFileName();
  }
}

} // namespace

const QString& AudioRangeMimeFormat()
{
  static const QString format = QStringLiteral("AudioRange");
  return format;
}

QString AudioRangeToXml(const TFileName& file, const TAudioRegion& region)
{
  if (!QFileInfo(file.qString()).isFile())
    return {};
  QString name = EscapedCharacters(region.name);
  if (name.isEmpty())
    name = QStringLiteral("1");
  return QStringLiteral("<?xml version=\"1.0\"?>\n"
                        "<qbx-xml version=\"1.1\">\n"
                        "\t<region id=\"%1\">\n"
                        "\t\t<filename>%2</filename>\n"
                        "\t\t<start>%3</start>\n"
                        "\t\t<end>%4</end>\n"
                        "\t</region>\n"
                        "\t<sourceApp>Sonmira</sourceApp>\n"
                        "</qbx-xml>")
      .arg(name)
      .arg(EscapedCharacters(file.qString()))
      .arg(region.start)
      .arg(region.end);
}

void BuildAudioRangeMimeData(QMimeData* data, const TFileName& file, const TAudioRegion& region)
{
  if (!data)
    return;
  data->setData(AudioRangeMimeFormat(), WriteAudioRangeBlock(region, file));
  const QString xml = AudioRangeToXml(file, region);
  if (!xml.isEmpty())
    data->setText(xml);
}

bool HasForeignAudioRangeXml(const QMimeData* data)
{
  return data && data->hasFormat(kPlainText) && !data->hasFormat(kHtml) && IsForeignRangeText(data->text());
}

bool HasAudioRangeMimeData(const QMimeData* data, bool* isXml)
{
  if (isXml)
    *isXml = false;
  if (!data)
    return false;
  // The block wins over any text beside it, and isXml then stays false.
  if (data->hasFormat(AudioRangeMimeFormat()))
    return true;
  const bool xml = HasForeignAudioRangeXml(data);
  if (isXml)
    *isXml = xml;
  return xml;
}

bool IsOpenableForeignAudioFile(const TFileName& file)
{
  // A relative name would depend on the current directory, so only absolute ones pass.
  const QFileInfo info(file.qString());
  if (file.IsEmpty() || !info.isAbsolute() || !info.isFile())
    return false;
  const TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(kDocTypeWave);
  return factory && factory->MatchesFileName(file);
}

bool ParseAudioRangeMimeData(const QMimeData* data, TAudioRegion& region, TFileName& file, bool* external)
{
  if (external)
    *external = false;
  if (!data)
    return false;
  if (data->hasFormat(AudioRangeMimeFormat())) {
    return ReadBlock(data->data(AudioRangeMimeFormat()), region, file);
  }
  if (HasForeignAudioRangeXml(data)) {
    TFileName named;
    // The name goes into a local first: on failure the caller's file keeps its value, though
    // region has already been overwritten.
    ReadXml(data->text(), region, named);
    if (!IsOpenableForeignAudioFile(named))
      return false;
    file = named;
    if (external)
      *external = true;
    return true;
  }
  const QList<QUrl> urls = data->urls();
  if (urls.size() == 1 && urls.first().isLocalFile()) {
    const TFileName named(urls.first().toLocalFile());
    if (!IsOpenableForeignAudioFile(named))
      return false;
    file = named;
    if (external)
      *external = true;
    return true;
  }
  return false;
}
