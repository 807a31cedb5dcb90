/*
 * Checks how TDocumentTransportAnswer turns the option sets into what playback asks for: the
 * switches of a shown document, the skip and loop fields of a play range, and the refusal of an
 * anchor range when there is no bar. The tests change the global audio-file options directly and
 * then question the answer object, using documents and views made for the purpose.
 */
#include "gui/appkit/TActionRegistry.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TransportSettings.h"
#include "gui/transport/tests/TransportTestDocument.h"
#include "gui/transport/tests/TransportTestGlobals.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TPlayRange.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The member order matters: the globals take the registry, and the installed hook points at
// m_answer. Members are destroyed in reverse, so the hook is taken out before the answer it refers
// to.
class DocumentTransportAnswer : public ::testing::Test
{
protected:
  TActionRegistry m_registry{QStringLiteral("DocumentTransportAnswerTest")};
  TTransportTestGlobals m_globals{m_registry};
  TTestDocFactory m_factory;
  TTestDocument m_document{&m_factory, 44100 * 10, 44100};
  TDocumentTransportAnswer m_answer;
  TScopedHook<THook<IPlaybackTransportHook>> m_installed{g_playbackTransportHook, &m_answer};
  TTransportConfig& Options() { return *g_waveTransportConfig; }
};

} // namespace

TEST_F(DocumentTransportAnswer, ADocumentReadsTheSwitchesOfItsKindOnlyWhileItIsShown)
{
  Options().m_loop = true;
  Options().m_loopCount = 3;
  // The two return options get opposite values, so an answer that swapped them would fail below.
  Options().m_cursorBackStandard = true;
  Options().m_cursorBackAutomated = false;
  TTransportSwitches switches;
  EXPECT_FALSE(m_answer.GetTransportSwitches(m_document, switches)) << "no view";
  EXPECT_FALSE(switches.loop);

  auto view = std::make_unique<TTestView>(&m_document);
  ASSERT_TRUE(m_answer.GetTransportSwitches(m_document, switches));
  EXPECT_TRUE(switches.loop);
  EXPECT_EQ(switches.loopCount, 3);
  EXPECT_TRUE(switches.returnToStart);
  EXPECT_FALSE(switches.returnToStartWithAnchor);

  // The montages' set is another one.
  g_montageTransportConfig->m_loop = false;
  EXPECT_TRUE(m_answer.GetTransportSwitches(m_document, switches));
  EXPECT_TRUE(switches.loop);
  // The document itself lives on; closing its only view is enough to end the answer.
  view.reset();
  EXPECT_FALSE(m_answer.GetTransportSwitches(m_document, switches));
}

TEST_F(DocumentTransportAnswer, TheRangeInPlayTakesSkipLoopAndLoopCountFromTheOptions)
{
  struct TCase
  {
    const char* name;
    bool skip, loop, selection, loopMarkers;
    int loopCount;
    // The end mode already in the range before the call. The second case starts with a selection
    // loop, to show that switching the loop off clears it.
    qint32 endModeBefore;
    // The expected loop count is the number of repeats after the first pass: an option of 3 gives
    // 2, and 2 gives 1. An option of 0 means endless, which is also expected whenever the loop is
    // off.
    qint32 skipMode, endMode, loops;
  };
  const qint32 endless = TPlayRange::kEndlessLoops;
  const TCase cases[] = {
      {"nothing on", false, false, false, false, 0, kPlayEndFile, kPlaySkipNone, kPlayEndFile, endless},
      {"loop off ends a loop", false, false, true, false, 0, kPlayLoopSelection, kPlaySkipNone, kPlayEndFile,
       endless},
      {"skip the selection", true, false, true, false, 0, kPlayEndFile, kPlaySkipSelection, kPlayEndFile,
       endless},
      {"skip the exclusions", true, false, false, false, 0, kPlayEndFile, kPlaySkipExclusions, kPlayEndFile,
       endless},
      {"loop the selection three times", false, true, true, true, 3, kPlayEndFile, kPlaySkipNone,
       kPlayLoopSelection, 2},
      {"loop the loop markers", false, true, false, true, 0, kPlayEndFile, kPlaySkipNone, kPlayLoopMarkers,
       endless},
      {"loop everything twice", false, true, false, false, 2, kPlayEndFile, kPlaySkipNone, kPlayLoopAll, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case keeps selections and markers from carrying over.
    TTestDocument document(&m_factory, 44100 * 10, 44100);
    if (c.selection)
      document.SetSelection(1000, 1999, false);
    if (c.loopMarkers) {
      document.AddMarker(100, kMarkerLoopStart);
      document.AddMarker(900, kMarkerLoopEnd);
    }
    // The options are shared by all cases, so each case sets all three.
    Options().m_skip = c.skip;
    Options().m_loop = c.loop;
    Options().m_loopCount = c.loopCount;
    TPlayRange range;
    range.endMode = c.endModeBefore;
    ASSERT_TRUE(m_answer.FillPlayRange(document, range));
    EXPECT_EQ(range.skipMode, c.skipMode);
    EXPECT_EQ(range.endMode, c.endMode);
    EXPECT_EQ(range.loopCount, c.loops);
  }
}

// The fixture makes a document but no transport bar, and the call must report that by returning
// false.
TEST_F(DocumentTransportAnswer, NoBarGivesNoAnchorRange)
{
  TPlayRange range;
  EXPECT_FALSE(m_answer.GetAnchorOfDocument(1, m_document, range)) << "no main window";
}
