/*
 * Walks the payload in stored order, the end of one part giving the start of the next.
 * DecodeId3Picture builds on the same split, so both functions agree on where the picture begins.
 */
#include "model/metadata/tags/Id3Pictures.h"

#include "model/metadata/tags/Id3FrameTexts.h"

QByteArray SplitId3Picture(const QByteArray& payload, quint32& pictureType, QString& description,
                           QByteArray& mimeType)
{
  pictureType = 0;
  description.clear();
  mimeType.clear();
  if (payload.isEmpty())
    return QByteArray();
  const int encoding = uchar(payload[0]);
  const int mimeEnd = payload.indexOf('\0', 1);
  // Without a zero byte everything after the encoding counts as MIME type, and the picture type
  // stays 0.
  if (mimeEnd < 0) {
    mimeType = payload.mid(1);
    return QByteArray();
  }
  mimeType = payload.mid(1, mimeEnd - 1);
  // A MIME type that ends the payload leaves no picture type byte to read.
  if (mimeEnd + 1 >= payload.size())
    return QByteArray();
  pictureType = uchar(payload[mimeEnd + 1]);
  QByteArray data;
  description = ReadId3TerminatedText(encoding, payload, mimeEnd + 2, &data);
  return data;
}

QPixmap DecodeId3Picture(const QByteArray& payload, quint32& pictureType, QString& description,
                         QByteArray& mimeType, QByteArray* pictureBytes)
{
  const QByteArray data = SplitId3Picture(payload, pictureType, description, mimeType);
  if (pictureBytes)
    *pictureBytes = data;
  QPixmap pixmap;
  if (!data.isEmpty())
    pixmap.loadFromData(data);
  return pixmap;
}
