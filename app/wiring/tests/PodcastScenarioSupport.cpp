/*
 * Drives podcast documents in the running program for the scenarios: opening goes through the
 * application's command-line queue, and selecting a row through a real mouse click.
 */
#include "app/wiring/tests/PodcastScenarioSupport.h"

#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "gui/podcast/TEpisodeModel.h"
#include "gui/podcast/TPodcastView.h"
#include "model/podcast/PodcastFile.h"
#include "model/podcast/TPodcastDoc.h"
#include "model/podcast/TPodcastFactory.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace TRunningProgram {

TPodcastView* ActivePodcastView()
{
  // qobject_cast passes null through, so no active view and a view of another kind both give null.
  return qobject_cast<TPodcastView*>(
      TDocManager::Instance().ActiveView() ? TDocManager::Instance().ActiveView()->ViewObject() : nullptr);
}

TPodcastView* OpenPodcast(const QString& path)
{
  Application().AppendPendingCommandLine({path});
  // Queued, so the path is already pending when the event loop reaches this call.
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  const bool shown = RunUntil([&] {
    TPodcastView* view = ActivePodcastView();
    // The names are compared as strings, so another spelling of the same path never matches.
    return view && view->Podcast().GetFileName().qString() == path && view->isVisible();
  });
  EXPECT_TRUE(shown) << "the main window does not show " << path.toStdString();
  SettleEvents();
  return shown ? ActivePodcastView() : nullptr;
}

void ClickRow(TPodcastView& view, int row)
{
  QTableView* list = view.m_episodeList;
  const QRect cell = list->visualRect(view.EpisodeModel().index(row, TEpisodeModel::kTitleColumn));
  // visualRect gives viewport coordinates, hence the click on the viewport.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  SettleEvents();
}

bool WritePodcastOfEpisode(const QString& path, const QString& audio)
{
  std::unique_ptr<TPodcastDoc> podcast = NewPodcast();
  // Item 0 is the feed itself; episodes start at 1.
  podcast->Item(1).media = audio.toUtf8();
  return bool(WritePodcastFile(*podcast, path));
}

} // namespace TRunningProgram
