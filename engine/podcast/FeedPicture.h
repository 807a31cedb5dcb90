#pragma once

// The feed's picture as the channel image: one above 144 x 400 pixels is
// fitted into 144 x 400 or 88 x 31 (a new JPEG file beside the temporary
// files; the picture itself is never changed), or refused.

#include "foundation/core/TResult.h"
#include "model/podcast/PodcastDates.h"

#include <QSize>
#include <QString>

struct TFeedPicture
{
  QString preparedFile; // the fitted copy; empty: the picture as it is
  int width = 0;
  int height = 0;
};

// The size a picture of that size is fitted to within the limit.
QSize FittedPictureSize(QSize picture, QSize limit);
TResult<TFeedPicture> PrepareFeedPicture(const QString& file, EPodcastPictureResizing resizing);
