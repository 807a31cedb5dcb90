/*
 * Measures a feed picture and, when it exceeds 144 x 400, writes a scaled JPEG copy under a
 * temporary name. PrepareFeedPicture chooses between keeping, refusing and fitting, and takes the
 * new size from FittedPictureSize. A picture that cannot be read is no error: it is kept as it is,
 * with width and height 0.
 */
#include "engine/podcast/FeedPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryFile>

#include <algorithm>

namespace {

const QSize kLargeLimit(144, 400);
const QSize kSmallLimit(88, 31);

} // namespace

// The smaller factor serves both sides, which keeps the proportions: 288 x 400 in 144 x 400 gives
// 0.5 and 1, so 144 x 200. A picture within the limit is never enlarged.
QSize FittedPictureSize(QSize picture, QSize limit)
{
  const float horizontal =
      picture.width() > limit.width() ? float(limit.width()) / float(picture.width()) : 1.0f;
  const float vertical =
      picture.height() > limit.height() ? float(limit.height()) / float(picture.height()) : 1.0f;
  const float factor = std::min(horizontal, vertical);
  if (factor == 1.0f)
    return picture;
  const int width = std::min(limit.width(), int(float(picture.width()) * factor));
  const int height = int(float(picture.height()) * factor);
  return QSize(width, height);
}

TResult<TFeedPicture> PrepareFeedPicture(const QString& file, EPodcastPictureResizing resizing)
{
  TFeedPicture picture;
  QImageReader reader(file);
  // A picture file claiming a huge size is not decoded whole.
  const QSize claimed = reader.size();
  if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > 100'000'000)
    return picture;
  const QImage image = reader.read();
  if (image.isNull())
    return picture;
  if (image.width() <= kLargeLimit.width() && image.height() <= kLargeLimit.height()) {
    picture.width = image.width();
    picture.height = image.height();
    return picture;
  }
  if (resizing == EPodcastPictureResizing::kRefuse)
    return TError{QCoreApplication::translate("Podcast",
                                              "The picture \"%1\" is too large.\n\nThe maximum width "
                                              "should be 144 pixels. The maximum height should be 400 "
                                              "pixels.")
                      .arg(file)};
  const QSize limit = resizing == EPodcastPictureResizing::kFitLarge ? kLargeLimit : kSmallLimit;
  const QSize size = FittedPictureSize(image.size(), limit);
  QTemporaryFile prepared(QDir::temp().filePath(QStringLiteral("podcast-picture-XXXXXX.jpg")));
  // The copy must outlive this object, since the caller gets its name. From here on a failure has
  // to delete it by hand.
  prepared.setAutoRemove(false);
  if (!prepared.open())
    return TError{QCoreApplication::translate("Podcast", "The picture \"%1\" could not be prepared.\n\n%2")
                      .arg(file, prepared.errorString())};
  // The size already has the right proportions, so the scaler must hit it exactly and not fit once
  // more.
  const QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (!scaled.save(&prepared, "JPG", 90)) {
    prepared.remove();
    return TError{
        QCoreApplication::translate("Podcast", "The picture \"%1\" could not be prepared.").arg(file)};
  }
  picture.preparedFile = prepared.fileName();
  picture.width = size.width();
  picture.height = std::min(limit.height(), size.height());
  return picture;
}
