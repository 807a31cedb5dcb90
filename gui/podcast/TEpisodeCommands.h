#pragma once

// The podcast editor's commands on its item list: new, duplicate, delete,
// cut, copy and paste of episodes, their moves up and down, and the clone
// of the whole podcast. Each change is one step of the podcast's undo
// history. Copy and Cut fill a clipboard of podcast items that every
// podcast shares (the system clipboard is emptied).

#include <QObject>

class TActionRegistry;
class TPodcastItem;
class TPodcastView;

class TEpisodeCommands : public QObject
{
  Q_OBJECT
public:
  explicit TEpisodeCommands(TPodcastView& view);

  // What Copy or Cut last took, and whether it came from a feed row; none
  // before the first.
  static const TPodcastItem* ClipboardItem();
  static bool ClipboardHoldsFeed();
  // Forgets it (the shut-down).
  static void ClearClipboard();

public slots:
  void _ActNewEpisode(const TActionRegistry* registry);
  void _ActDuplicateEpisode(const TActionRegistry* registry);
  void _ActMoveEpisodeUp(const TActionRegistry* registry);
  void _ActMoveEpisodeDown(const TActionRegistry* registry);
  void _ActDeleteEpisode(const TActionRegistry* registry);
  void _ActCutPodcast(const TActionRegistry* registry);
  void _ActCopyPodcast(const TActionRegistry* registry);
  void _ActPastePodcast(const TActionRegistry* registry);
  void _ActClonePodcast(const TActionRegistry* registry);

private:
  // A podcast keeps its feed and at least one episode.
  bool CanRemoveCurrent() const;
  void CopyToClipboard(int row);
  void Move(const TActionRegistry* registry, int by);

  TPodcastView& m_view;
};
