/*
 * Carries out the podcast editor's list commands on the view's current row, where row 0 is the
 * feed and episodes start at row 1. Each slot first works out whether its command is possible and
 * lets Runs decide whether to go on. Commands that change the list then save the shown item, edit
 * the podcast's items directly and call ListEdited with the step's name and a row. Cut, Copy and
 * Paste share one clipboard across all views.
 */
#include "gui/podcast/TEpisodeCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/podcast/NewPodcasts.h"
#include "gui/podcast/TPodcastView.h"
#include "model/podcast/TPodcastDoc.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>

#include <memory>

namespace {

struct TPodcastClipboard
{
  // Null until the first Cut or Copy, and again after ClearClipboard.
  std::unique_ptr<TPodcastItem> item;
  bool feed = false;
};

TPodcastClipboard& Clipboard()
{
  static TPodcastClipboard clipboard;
  return clipboard;
}

QString CommandText(const char* text)
{
  return QCoreApplication::translate("TAction", text);
}

bool Runs(const TActionRegistry* registry, bool enabled)
{
  // Without a registry the condition alone decides. With one, the condition is handed over and the
  // slot continues only if the registry answers true, so a slot must change nothing before this
  // call.
  return !registry ? enabled : registry->IsExecuteContext(enabled);
}

} // namespace

TEpisodeCommands::TEpisodeCommands(TPodcastView& view) : QObject(&view), m_view(view) {}

const TPodcastItem* TEpisodeCommands::ClipboardItem()
{
  // The pointer stays valid over later copies, which overwrite the same object, but not over
  // ClearClipboard.
  return Clipboard().item.get();
}

bool TEpisodeCommands::ClipboardHoldsFeed()
{
  return Clipboard().feed;
}

void TEpisodeCommands::ClearClipboard()
{
  Clipboard().item.reset();
  Clipboard().feed = false;
}

bool TEpisodeCommands::CanRemoveCurrent() const
{
  // Three items are the feed and two episodes, so one episode is left after the removal. The feed
  // in row 0 can never be cut or deleted.
  return m_view.CurrentRow() >= 1 && m_view.Podcast().ItemCount() >= 3;
}

void TEpisodeCommands::_ActNewEpisode(const TActionRegistry* registry)
{
  if (!Runs(registry, true))
    return;
  // Saved before the insert, while the rows still match what the view shows.
  m_view.SaveShownItem();
  InsertPodcastItem(m_view.Podcast().items, 0);
  m_view.ListEdited(CommandText("New"), 1);
}

void TEpisodeCommands::_ActDuplicateEpisode(const TActionRegistry* registry)
{
  const int row = m_view.CurrentRow();
  if (!Runs(registry, row >= 1))
    return;
  m_view.SaveShownItem();
  InsertPodcastItem(m_view.Podcast().items, row);
  m_view.ListEdited(CommandText("Duplicate Selected Episode"), row);
}

void TEpisodeCommands::Move(const TActionRegistry* registry, int by)
{
  const int row = m_view.CurrentRow();
  const int items = m_view.Podcast().ItemCount();
  // Episodes move only among themselves, never past the feed. With 4 items, row 1 cannot go up and
  // row 3 cannot go down, while row 2 can do both.
  const bool possible = by < 0 ? row >= 2 : row >= 1 && row < items - 1;
  if (!Runs(registry, possible))
    return;
  m_view.SaveShownItem();
  MoveItem(m_view.Podcast().items, row, row + by);
  m_view.ListEdited(CommandText(by < 0 ? "Move Up" : "Move Down"), row + by);
}

void TEpisodeCommands::_ActMoveEpisodeUp(const TActionRegistry* registry)
{
  Move(registry, -1);
}

void TEpisodeCommands::_ActMoveEpisodeDown(const TActionRegistry* registry)
{
  Move(registry, 1);
}

void TEpisodeCommands::_ActDeleteEpisode(const TActionRegistry* registry)
{
  // Tested before the question, so the user is not asked about a deletion that cannot happen.
  if (!Runs(registry, CanRemoveCurrent()))
    return;
  if (!OkCancel(
          QCoreApplication::translate("Podcast", "Are you sure you want to delete the selected episode?")))
    return;
  const int row = m_view.CurrentRow();
  m_view.SaveShownItem();
  TPodcast::TItems& items = m_view.Podcast().items;
  items.erase(items.begin() + row);
  m_view.ListEdited(CommandText("Delete Selected Episode"), row);
}

void TEpisodeCommands::CopyToClipboard(int row)
{
  // Without this the copy would lack edits still held by the view. Cut relies on it too, as it
  // does not save by itself.
  m_view.SaveShownItem();
  QApplication::clipboard()->clear();
  TPodcastClipboard& clipboard = Clipboard();
  const TPodcastItem& item = m_view.Podcast().Item(row);
  // An existing clipboard item is assigned to rather than replaced; only the first copy creates
  // the object.
  if (clipboard.item)
    *clipboard.item = item;
  else
    clipboard.item = item.CreateCopy();
  clipboard.feed = row == 0;
}

void TEpisodeCommands::_ActCutPodcast(const TActionRegistry* registry)
{
  if (!Runs(registry, CanRemoveCurrent()))
    return;
  const int row = m_view.CurrentRow();
  CopyToClipboard(row);
  TPodcast::TItems& items = m_view.Podcast().items;
  items.erase(items.begin() + row);
  m_view.ListEdited(CommandText("Cut"), row);
}

void TEpisodeCommands::_ActCopyPodcast(const TActionRegistry* registry)
{
  const int row = m_view.CurrentRow();
  if (!Runs(registry, row >= 0))
    return;
  CopyToClipboard(row);
  // The list is unchanged, so there is no undo step, but Paste may have become possible.
  m_view.UpdateCommands();
}

void TEpisodeCommands::_ActPastePodcast(const TActionRegistry* registry)
{
  const int row = m_view.CurrentRow();
  const TPodcastClipboard& clipboard = Clipboard();
  // A feed can be pasted only over the feed and an episode only over an episode. Paste replaces
  // the current item's content and does not add a row.
  const bool fits = clipboard.item && (clipboard.feed ? row == 0 : row >= 1);
  if (!Runs(registry, fits))
    return;
  m_view.SaveShownItem();
  // The item keeps its place and unique id and gets a GUID of its own.
  m_view.Podcast().Item(row) = *clipboard.item;
  m_view.ListEdited(CommandText("Paste"), row);
}

void TEpisodeCommands::_ActClonePodcast(const TActionRegistry* registry)
{
  if (!Runs(registry, true))
    return;
  // The clone is made from the document, so edits still in the view have to reach it first.
  m_view.SaveShownItem();
  OpenPodcastClone(m_view.Podcast());
}
