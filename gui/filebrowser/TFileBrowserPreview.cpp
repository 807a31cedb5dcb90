// Listening in the file browser: the play and auto-play buttons, the answer
// to the application's play command and the audio regions of the current
// file with the hint shown while their pane is collapsed.
#include "gui/filebrowser/TFileBrowser.h"

#include "engine/processing/PlayRangeServices.h"
#include "foundation/core/TextConstants.h"
#include "foundation/core/UrlTag.h"
#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TToolTip.h"
#include "gui/filebrowser/TAudioRegionWidget.h"
#include "gui/filebrowser/TFileBrowserFileView.h"
#include "gui/filebrowser/TFileBrowserMemento.h"
#include "gui/filebrowser/TFileBrowserPlayback.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TFileSystemSortFilterProxy.h"
#include "gui/filebrowser/TFilterComboWidget.h"
#include "gui/filebrowser/TPathToolButton.h"

#include <QCursor>
#include <QSplitter>
#include <QToolButton>

namespace {

QIcon PlayIcon()
{
  return Icon(QStringLiteral("play_play 16"));
}

QIcon StopIcon()
{
  return Icon(QStringLiteral("play_stop 16"));
}

} // namespace

// Copies the enable flags to the buttons in one go; code that changes a flag has to call this
// before the button follows.
void TFileBrowser::ApplyEnableFlags()
{
  m_backButton->setEnabled(m_backEnabled);
  m_forwardButton->setEnabled(m_forwardEnabled);
  m_parentFolderButton->setEnabled(m_parentFolderEnabled);
  m_autoPlayButton->setEnabled(m_autoPlayButtonEnabled);
  m_playButton->setEnabled(m_playButtonEnabled);
}

TPlayTarget TFileBrowser::CurrentPlayTarget() const
{
  TPlayTarget target;
  if (m_fileSystemModel) {
    // The view's index belongs to its proxy model and must be mapped before the file model can use
    // it. A folder or an invalid row leaves the path empty, which _Play relies on.
    const QModelIndex source = SourceIndex(m_fileView->currentIndex());
    if (source.isValid() && !m_fileSystemModel->isDir(source))
      target.path = m_fileSystemModel->filePath(source);
  }
  const TAudioRegion& region = m_audioRegions->CurrentRegion();
  target.start = region.start;
  target.end = region.end;
  return target;
}

void TFileBrowser::_SetAutoPlayButtonEnabled(uint flag)
{
  m_autoPlayButtonEnabled = flag == 1;
  // The button takes the filter's stored choice before _SetAutoPlayEnabled reads the button and
  // writes it back. In the other order, the choice of the filter shown before would overwrite the
  // one stored for this filter.
  m_autoPlayButton->setChecked(m_nameFilterCombo->CurrentState()->IsAutoPlay());
  _SetAutoPlayEnabled();
  ApplyEnableFlags();
}

void TFileBrowser::_SetAutoPlayEnabled()
{
  m_autoPlay = m_autoPlayButton->isChecked();
  m_nameFilterCombo->CurrentState()->SetAutoPlay(m_autoPlay);
  if (m_autoPlay) {
    // An existing connection is kept: with two, one row change would call Toggle twice, and the
    // second call could stop the file the first had just started.
    if (!m_autoPlayConnection)
      m_autoPlayConnection = connect(m_fileView->selectionModel(), &QItemSelectionModel::currentRowChanged,
                                     this, qOverload<QModelIndex, QModelIndex>(&TFileBrowser::_PlayFile));
  } else if (m_autoPlayConnection) {
    disconnect(m_autoPlayConnection);
    m_autoPlayConnection = {};
  }
}

void TFileBrowser::_SetPlayButtonEnabled(QModelIndex currentIndex, QModelIndex)
{
  if (!m_autoPlayButtonEnabled || !m_fileSystemModel)
    return;
  const TFileInfoRecord info = GetFileAudioInfo(m_fileSystemModel->fileInfo(SourceIndex(currentIndex)));
  // While a preview plays the button keeps its state, so it can still stop the sound after the
  // user moves to a row that cannot be played.
  if (!m_preview->IsPlaying())
    m_playButtonEnabled = TFileInfoRecord::IsPlayable(&info);
  ApplyEnableFlags();
}

void TFileBrowser::_SetPlayButtonState()
{
  if (m_preview->IsPlaying()) {
    m_playButton->setIcon(StopIcon());
    m_playStarts = false;
  } else {
    m_playButton->setIcon(PlayIcon());
    m_playStarts = true;
    // Row changes during the preview left the enable flag alone, so it is worked out again for the
    // current row.
    _SetPlayButtonEnabled(m_fileView->currentIndex(), QModelIndex());
  }
}

void TFileBrowser::_PlayFile(QModelIndex, QModelIndex)
{
  _PlayFile();
}

void TFileBrowser::_PlayFile(QModelIndex)
{
  _PlayFile();
}

void TFileBrowser::_PlayFile()
{
  // With auto-play on, a row change must reach Toggle even while the button shows stop, so that
  // the new file replaces the old one. Otherwise a button showing stop ends whatever the player is
  // running.
  if (m_playStarts || m_autoPlay)
    m_preview->Toggle(CurrentPlayTarget());
  else
    TFileBrowserPlayback::Player().StopPlayback();
}

void TFileBrowser::_PlayAudioRegion(QTreeWidgetItem*, int column)
{
  if (column == 0)
    m_preview->Play(CurrentPlayTarget());
}

void TFileBrowser::_PlayAudioRegion(QTreeWidgetItem* item)
{
  _PlayAudioRegion(item, 0);
}

QString TFileBrowser::_Play(QString text, EPlayRangeOptions mode)
{
  const TPlayTarget target = CurrentPlayTarget();
  // No file chosen (a folder, or no row): nothing to play here, and the
  // play command plays the document instead of reporting an empty name.
  if (target.path.isEmpty())
    return QString();
  const QString key = MakeFilePositionKey(TFileName(target.path), target.start);
  // The hint text only asks what would be played: the key made of path and start position is
  // returned and nothing starts.
  if (text == ks_playbackQueryHint)
    return key;
  IPreviewPlayer& player = TFileBrowserPlayback::Player();
  // Stops the player directly for the target started last, whatever the preview's own flag says;
  // Toggle would do nothing here if the flag had been cleared.
  if (int(mode) == 0 && !m_preview->IsOtherTarget(target) && player.IsPlaybackRunning())
    player.StopPlayback();
  else
    m_preview->Toggle(CurrentPlayTarget());
  return key;
}

QString TFileBrowser::_Play(QString text)
{
  return _Play(text, EPlayRangeOptions());
}

void TFileBrowser::_ShowAudioRegions(QModelIndex currentIndex, QModelIndex)
{
  if (!m_fileSystemModel)
    return;
  const QFileInfo file = m_fileSystemModel->fileInfo(SourceIndex(currentIndex));
  m_hasAudioRegions = m_audioRegions->ShowRegions(file);
  // Besides hiding the pane for folders and files without regions, this prepares the test in
  // _ShowAudioRegionsIndicator, which takes a hidden pane to mean that there is nothing to hint
  // at.
  m_audioRegions->setVisible(file.isFile() && m_hasAudioRegions);
}

void TFileBrowser::_ShowAudioRegionsIndicator(QModelIndex currentIndex, QModelIndex)
{
  _ShowAudioRegionsIndicator(currentIndex);
}

void TFileBrowser::_ShowAudioRegionsIndicator(QModelIndex currentIndex)
{
  // Width 0 on a pane that is not hidden means the splitter is collapsed: regions exist but cannot
  // be seen, the one case that needs the hint.
  if (m_audioRegions->isHidden() || m_audioRegions->width() != 0)
    return;
  const QString text = tr("This file contains audio regions");
  QPoint position = QCursor::pos();
  if (currentIndex.isValid() && currentIndex.model()) {
    // Places the text near the right edge of the row: a view 400 wide and a text 150 wide give x =
    // 400 - 1 - 40 - 150 = 209. Without a valid row the tip stays at the mouse pointer.
    const int x = m_fileView->width() - 1 - 40 - m_fileView->fontMetrics().horizontalAdvance(text);
    const int y = m_fileView->visualRect(currentIndex).top();
    position = m_fileView->mapToGlobal(QPoint(x, y));
  }
  const QString tip = text + g_br + UrlTag(tr("Show Audio Regions"), QStringLiteral("_OpenAudioRegions_"));
  TToolTip::showText(position, tip, m_audioRegionSplitter, QRect(), QString(), 0, 150, 0, false);
}
