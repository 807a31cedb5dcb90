/*
 * Checks how a drag in the wave view snaps: Snap takes the pointer and the magnet found for it, if
 * there is one, returns the sample to use, and shows the snap with a label and an indicator line.
 * The fake scene records the last indicator column and mask, so the tests can read back what was
 * drawn. The label carries over from one Snap to the next, and Stop clears the line unless the
 * scene's QObject is already gone.
 */
#include "gui/waveview/TWaveMagneticAction.h"
#include "gui/appkit/TPopupArrow.h"
#include "gui/waveview/IMagneticScene.h"
#include "gui/waveview/tests/FakeMagnetScene.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TFakeMagneticScene : public TFakeMagnetScene, public IMagneticScene
{
public:
  // Both bases name the magnet queries; the fake's answers hold.
  frame_t FirstVisibleSample() const override { return TFakeMagnetScene::FirstVisibleSample(); }
  frame_t LastVisibleSample() const override { return TFakeMagnetScene::LastVisibleSample(); }
  int ChannelAreaTop() const override { return TFakeMagnetScene::ChannelAreaTop(); }
  int ChannelAreaBottom() const override { return TFakeMagnetScene::ChannelAreaBottom(); }
  int SampleToColumn(frame_t pos) const override { return TFakeMagnetScene::SampleToColumn(pos); }
  int SampleToLastColumn(frame_t pos) const override { return TFakeMagnetScene::SampleToLastColumn(pos); }
  frame_t ColumnToSample(int column) const override { return TFakeMagnetScene::ColumnToSample(column); }
  frame_t GetLength() const override { return TFakeMagnetScene::GetLength(); }
  frame_t GetCursor() const override { return TFakeMagnetScene::GetCursor(); }
  frame_t GetSelectionStart() const override { return TFakeMagnetScene::GetSelectionStart(); }
  frame_t GetSelectionEnd() const override { return TFakeMagnetScene::GetSelectionEnd(); }
  bool IsChannelInSelection(int channel) const override
  {
    return TFakeMagnetScene::IsChannelInSelection(channel);
  }

  QObject* SceneObject() override { return object.get(); }
  // Splits rows 20 to 219, the area the snapping tests pass, in half: y 100 gives mask 1 and y 150
  // gives mask 2.
  int ChannelMaskAt(QPoint point, bool) const override { return point.y() < 120 ? 1 : 2; }
  // Ten samples share a column, so with the view at sample 0 column 77 spans 770 to 779.
  frame_t ColumnToLastSample(int column) const override { return ColumnToSample(column) + 9; }
  void SetSnapIndicator(int column, int mask) override
  {
    indicatorColumn = column;
    indicatorMask = mask;
  }
  QPoint MapToGlobal(QPoint point) const override { return point + QPoint(1000, 500); }

  // Stands for the scene's lifetime: resetting it makes the scene look gone while the fake's
  // fields stay readable.
  std::unique_ptr<QObject> object = std::make_unique<QObject>();
  int indicatorColumn = -1;
  // Starting at -1 tells "not called yet" from mask 0, which hides the line.
  int indicatorMask = -1;
};

} // namespace

TEST(TWaveMagneticAction, SnapsToTheMagnetWithLabelAndIndicator)
{
  TFakeMagneticScene scene;
  TWaveMagneticAction action(&scene, true);
  TWaveMagnet magnet;
  magnet.position = 400;
  magnet.kind = TAbstractMagnetArray::kRightSelectionEdge;
  magnet.rect.setCoords(40, 20, 41, 220);
  // Starts as the opposite of the expected answer, so the check proves that Snap wrote it. The
  // pointer is two columns past the magnet, and the result is still the magnet's 400, not 420.
  bool inside = true;
  EXPECT_EQ(action.Snap(QPoint(42, 100), &magnet, false, QRect(0, 20, 400, 200), 0, true, &inside), 400);
  EXPECT_FALSE(inside);
  EXPECT_TRUE(action.IsSnapped());
  EXPECT_EQ(scene.indicatorColumn, 40);
  EXPECT_EQ(scene.indicatorMask, 1);
  ASSERT_NE(action.GetPopUp(), nullptr);
  EXPECT_EQ(action.GetPopUp()->Text(), QStringLiteral("Right Selection Edge"));
  // The same magnet keeps its label.
  TPopupArrow* shown = action.GetPopUp();
  // Null is accepted for a caller that has no use for the inside answer.
  action.Snap(QPoint(41, 101), &magnet, false, QRect(0, 20, 400, 200), 0, false, nullptr);
  EXPECT_EQ(action.GetPopUp(), shown);
  EXPECT_EQ(scene.indicatorMask, 3); // without the channel mask

  // Leaving the magnets takes the pointer's column and drops the label.
  EXPECT_EQ(action.Snap(QPoint(77, 100), nullptr, true, QRect(0, 20, 400, 200), 0, true, &inside), 779);
  EXPECT_FALSE(action.IsSnapped());
  EXPECT_EQ(action.GetPopUp(), nullptr);
  EXPECT_EQ(scene.indicatorColumn, 77);
  action.Stop(false);
  EXPECT_EQ(scene.indicatorMask, 0);
  // Delivers events still queued while the scene and the action exist.
  QCoreApplication::processEvents();
}

TEST(TWaveMagneticAction, InsideTheReferenceRegionShowsNeitherLabelNorLine)
{
  TFakeMagneticScene scene;
  TWaveMagneticAction action(&scene, true);
  action.m_reference.start = 200;
  action.m_reference.end = 399;
  // Limits the region to mask 1, so a snap to 300 counts as inside for a pointer in the upper half
  // only.
  action.m_reference.channels = 1;
  TWaveMagnet magnet;
  magnet.position = 300;
  magnet.kind = TAbstractMagnetArray::kMarker;
  magnet.rect.setCoords(30, 20, 31, 220);
  bool inside = false;
  action.Snap(QPoint(30, 50), &magnet, false, QRect(0, 20, 400, 200), 0, true, &inside);
  EXPECT_TRUE(inside);
  EXPECT_EQ(action.GetPopUp(), nullptr);
  // The value is 0 and not the initial -1, so the action did call the scene, with an empty mask.
  EXPECT_EQ(scene.indicatorMask, 0);
  // The lower channel is not in the region's channels.
  action.Snap(QPoint(30, 150), &magnet, false, QRect(0, 20, 400, 200), 0, true, &inside);
  // The position is still 300, but y 150 gives mask 2, which shares no bit with the region's 1.
  EXPECT_FALSE(inside);
}

TEST(TWaveMagneticAction, AGoneSceneIsNotTouched)
{
  // Declared before the action, so it is destroyed after it.
  auto scene = std::make_unique<TFakeMagneticScene>();
  TWaveMagneticAction action(scene.get(), true);
  // Snap has to hand this back once the scene is gone; column 10 would have given 100.
  action.SetPosition(123);
  scene->object.reset();
  EXPECT_EQ(action.Snap(QPoint(10, 10), nullptr, false, QRect(0, 0, 10, 10), 0, true, nullptr), 123);
  // A column that no snap here sets, so a call made by Stop would show.
  scene->indicatorColumn = -7;
  action.Stop(false);
  EXPECT_EQ(scene->indicatorColumn, -7);
}
