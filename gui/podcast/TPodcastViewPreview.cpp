// The podcast view's answer to the play command: a preview of the selected
// episode's audio file.
#include "gui/podcast/TPodcastView.h"

#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TFileName.h"
#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "model/podcast/TPodcastDoc.h"

#include <QFileInfo>

QString TPodcastView::_Play(QString hint, EPlayRangeOptions mode)
{
  const int row = CurrentRow();
  // Row 0 is the feed, whose media file is its picture: only episodes play.
  if (row < 1 || row >= m_podcast.ItemCount())
    return QString();
  const QString media = QString::fromUtf8(m_podcast.Item(row).media);
  if (media.isEmpty() || !QFileInfo(media).isFile())
    return QString();
  const TFileName file(media);
  const QString key = MakeFilePositionKey(file, 0);
  if (hint == ks_playbackQueryHint)
    return key;
  if (!mode && hint == key && IsPlaybackRunning()) {
    StopPlayback();
    return key;
  }
  ShowIfFailed(PlayAudioFile(file, EPlayFileMode::kUnlessPlaying, nullptr, {}, nullptr));
  return key;
}
