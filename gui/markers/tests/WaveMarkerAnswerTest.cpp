#include "gui/markers/WaveMarkerAnswer.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/TWaveZeroCrossing.h"
#include "model/document/WaveMarkerCommands.h"

#include <gtest/gtest.h>

namespace {

// A shown view of a 440 Hz sine: position 1234 lies between two zero
// crossings (about 1203 and 1253).
struct TShownWave
{
  std::unique_ptr<TWave> document = MakeSineDocument(1, kFormatInt16LE, 44100);
  TWaveView* view = new TWaveView(nullptr, document.get());

  TShownWave()
  {
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->resize(800, 600);
    view->show();
    QCoreApplication::processEvents();
  }
  ~TShownWave()
  {
    delete view;
    document.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
  QObject* Control() const { return view->GetMainControl(); }
};

} // namespace

// New markers made from a view snap their range edges to zero crossings
// when the option is on; other markers stay where they are made.
TEST(WaveMarkerAnswer, TheViewPlacesNewMarkers)
{
  TWaveMarkerAnswer answer;
  TScopedHook<THook<IWaveMarkerHook>> installed{g_waveMarkerHook, &answer};
  TWaveEditorPreferences snapping;
  snapping.snapToZeroCrossing = true;
  TTestWaveEditorPreferences preferences(snapping);
  TShownWave shown;
  TWave& document = *shown.document;
  const quint64 all = document.GetChannelMask();
  const frame_t before = TWaveZeroCrossing::SnapToZeroCrossing(document, 1234, all, true);
  const frame_t after = TWaveZeroCrossing::SnapToZeroCrossing(document, 1234, all, false);
  ASSERT_LT(before, 1234);
  ASSERT_GT(after, 1234);

  struct TCase
  {
    qint32 type;
    frame_t expected;
  };
  const TCase cases[] = {{kMarkerGeneric, 1234},      {kMarkerLoopStart, before},
                         {kMarkerLoopEnd, after},     {kMarkerRegionStart, before},
                         {kMarkerRegionEnd, after},   {kMarkerExclusionStart, before},
                         {kMarkerExclusionEnd, after}};
  for (const TCase& c : cases)
    EXPECT_EQ(answer.AdjustNewMarkerPosition(shown.Control(), document, 1234, c.type), c.expected) << c.type;
  EXPECT_EQ(answer.AdjustNewMarkerPosition(shown.Control(), document, -5, kMarkerGeneric), 0);

  // Through the document's creation of a marker at a position.
  const TMarker* marker =
      CreateWaveMarkerAt(document, 1234, kMarkerLoopStart, shown.Control(), "loop", QString());
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetPosition(), before);

  // The control of another document only clamps.
  TShownWave other;
  EXPECT_EQ(answer.AdjustNewMarkerPosition(other.Control(), document, 1234, kMarkerLoopStart), 1234);
  EXPECT_EQ(answer.AdjustNewMarkerPosition(other.Control(), document, 1 << 30, kMarkerLoopStart),
            document.GetLength());
}
