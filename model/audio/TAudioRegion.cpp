/*
 * Gives a region value semantics although its attached data sits in a unique_ptr, and turns a
 * region together with its file name into one tagged XML block.
 */
#include "model/audio/TAudioRegion.h"

#include "foundation/core/TTaggedOutputStream.h"

TAudioRegion::TAudioRegion(const QString& n, const TFrameRange& range, bool full, qint32 t, qint64 c)
    : name(n), start(range.first), end(range.last), type(t), channels(c), fullRange(full)
{
}

// Neither this constructor nor operator= is defaulted, because unique_ptr cannot be copied. A
// member added to the class must therefore be added in both places, or copies lose it.
TAudioRegion::TAudioRegion(const TAudioRegion& other)
    : name(other.name), start(other.start), end(other.end), type(other.type), channels(other.channels),
      attachedData(CloneAttachedData(other.attachedData)), fullRange(other.fullRange)
{
}

TAudioRegion& TAudioRegion::operator=(const TAudioRegion& other)
{
  if (this == &other)
    return *this;
  // Copy first, then replace: the old record stays until the copy exists.
  std::unique_ptr<TAttachedData> data = CloneAttachedData(other.attachedData);
  name = other.name;
  start = other.start;
  end = other.end;
  type = other.type;
  channels = other.channels;
  fullRange = other.fullRange;
  attachedData = std::move(data);
  return *this;
}

QByteArray WriteAudioRangeBlock(const TAudioRegion& region, const TFileName& file)
{
  TTaggedOutputStream stream(TTaggedStream::kXmlMode, QStringLiteral("AudioRange"));
  stream.SetValue(file.qString().toUtf8().constData(), "FileName");
  stream.SetValue(region.name, "Name");
  stream.SetValue(static_cast<qlonglong>(region.start), "SelStart");
  // The end frame is included, so the size is one more than the difference: start 100 and end 199
  // give 100. A default region, start 0 and end -1, gives 0.
  stream.SetValue(static_cast<qlonglong>(region.end - region.start + 1), "SelSize");
  stream.SetValue(static_cast<qlonglong>(region.channels), "Channels");
  stream.SetValue(region.fullRange, "IsFullRange");
  return stream.GetAsByteArray();
}
