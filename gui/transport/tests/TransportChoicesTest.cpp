/*
 * Checks that playback takes loop, skip and return to start from the option set of a document's
 * kind, read through the global pointers at the moment of asking. An audio file and a montage, ten
 * seconds each, show that the two sets do not mix.
 */
#include "engine/processing/PlayRangeServices.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TransportSettings.h"
#include "gui/transport/tests/TransportTestDocument.h"
#include "gui/transport/tests/TransportTestGlobals.h"
#include "model/audio/TPlayRange.h"
#include "model/montage/tests/TTestMontage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TransportChoices : public ::testing::Test
{
protected:
  TActionRegistry m_registry{QStringLiteral("TransportChoicesTest")};
  TTransportTestGlobals m_globals{m_registry};
  TTestDocFactory m_factory;
  TTestDocument m_document{&m_factory, 44100 * 10, 44100};
  TTestMontage m_montage{&m_factory, 44100 * 10, 44100};
};

} // namespace

// Playback reads the option set of the document's kind as the bar edits it,
// the switches only while the document is shown; without the sets it plays
// requests as they are.
TEST_F(TransportChoices, PlaybackReadsTheOptionsOfTheDocumentsKindAsTheBarEditsThem)
{
  g_waveTransportConfig->m_loop = true;
  g_waveTransportConfig->m_loopCount = 3;
  g_waveTransportConfig->m_cursorBackStandard = true;
  g_montageTransportConfig->m_loop = false;
  g_montageTransportConfig->m_skip = true;
  qint32 loops = 0;
  EXPECT_FALSE(IsLoopPlayback(&m_document, &loops)) << "not shown";
  // A document counts as shown once a view on it exists; the same question above was answered with
  // false.
  auto view = std::make_unique<TTestView>(&m_document);
  auto montageView = std::make_unique<TTestView>(&m_montage);
  EXPECT_TRUE(IsLoopPlayback(&m_document, &loops));
  EXPECT_EQ(loops, 3);
  EXPECT_TRUE(IsReturnToStartAfterThisStop(m_document));
  EXPECT_FALSE(IsLoopPlayback(&m_montage, nullptr)) << "the montages' set is another one";
  EXPECT_EQ(DefaultPlayRange(m_montage).skipMode, kPlaySkipExclusions);
  EXPECT_EQ(DefaultPlayRange(m_document).endMode, kPlayLoopAll);

  g_waveTransportConfig->m_loop = false;
  EXPECT_FALSE(IsLoopPlayback(&m_document, nullptr)) << "the set itself is read, not a copy";

  // Kept so that the set can be put back before the fixture takes its globals down.
  // LendTransportOptions() follows both changes of the pointer, so that playback gets to know the
  // new state.
  TTransportConfig* options = g_waveTransportConfig;
  g_waveTransportConfig = nullptr;
  LendTransportOptions();
  TPlayRange stored;
  stored.endMode = kPlayLoopExplicit;
  m_document.SetPlaybackRequest(stored);
  EXPECT_EQ(DefaultPlayRange(m_document), stored) << "no set: the request as it is";
  EXPECT_FALSE(IsReturnToStartAfterThisStop(m_document));
  // Restored last, after the checks that need the set to be missing.
  g_waveTransportConfig = options;
  LendTransportOptions();
}
