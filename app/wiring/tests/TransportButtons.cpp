/*
 * Clicks the real buttons of the transport bar and then runs the program until the playback state
 * shows the effect. Both public functions look the form up anew at each call and give up early
 * when there is no bar.
 */
#include "app/wiring/tests/TransportButtons.h"

#include "app/wiring/tests/TRunningProgram.h"
#include "engine/processing/TPlaybackEngine.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TAudioObject.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace TRunningProgram;

namespace {

Ui_TransportBar* TransportForm()
{
  TTransportBar* bar = MainWindow().findChild<TTransportBar*>();
  EXPECT_TRUE(bar && bar->isVisible()) << "no transport bar in sight";
  // A hidden bar fails the test but still yields its form; only a missing one gives null.
  return bar ? bar->Form() : nullptr;
}

void Click(QWidget* button)
{
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

QString PlayWithThePlayButton()
{
  Ui_TransportBar* form = TransportForm();
  if (!form)
    return QString();
  // Read before the click, because the wait is for a rise: from 3, a count of 4 ends it.
  const int sessions = PlaybackSessions();
  Click(form->m_playButton);
  if (!RunUntil([&] { return PlaybackSessions() > sessions; })) {
    ADD_FAILURE() << "the play button started no playback";
    return QString();
  }
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  // Without an engine or a playing document the name is empty too, but no failure is added here.
  TAudioObject* playing = engine ? engine->GetPlayingDocument() : nullptr;
  return playing ? playing->GetFileName().qString() : QString();
}

bool StopWithTheStopButton()
{
  Ui_TransportBar* form = TransportForm();
  if (!form)
    return false;
  Click(form->m_stopButton);
  return RunUntil([] { return !IsPlaybackRunning(); });
}
