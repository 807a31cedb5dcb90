/*
 * Puts plug-ins in the slots of clips, a track and the output of a small montage and checks the
 * two-level tree that the model builds from them. Plug-ins form the top level and the places that
 * use them lie beneath. A fake plug-in host stays hooked in for the life of the fixture. The model
 * is filled on request, so a test sets its slots first, then calls Fill, then reads rows.
 */
#include "model/montage/TMontage.h"
#include "model/montage/TMontagePluginTreeModel.h"
#include "model/montage/TPluginSlot.h"
#include "model/montage/tests/FakePluginHost.h"

#include <gtest/gtest.h>

namespace {

struct MontagePluginTreeModel : ::testing::Test
{
  // The host is declared before the hook, so it is built when its address is handed over and
  // outlives the hook.
  MontagePluginTreeModel()
      : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString()),
        scoped(g_montagePluginHook, &host)
  {
    for (const char* name : {"beta", "Alpha", "Caption"}) {
      auto* clip = new TClip(&montage);
      clip->SetSourceRange(TFrameRange(0, 999));
      clip->SetName(QString::fromLatin1(name));
      // The count is read before the clip goes in, so the 1000-frame clips start at 0, 2000 and
      // 4000 and none overlap.
      montage.PlaceClip(clip, nullptr, 2000 * montage.Clips().Count(), 0, false, false);
      clips.push_back(clip);
    }
    clips[2]->MediaReference().Init(EMediaType::kText);
  }
  QStringList Rows(const QModelIndex& parent = QModelIndex()) const
  {
    QStringList rows;
    for (int i = 0; i < model.rowCount(parent); ++i)
      rows << model.data(model.index(i, 0, parent)).toString();
    return rows;
  }
  TFakePluginHost host;
  TMontage montage;
  TScopedHook<decltype(g_montagePluginHook)> scoped;
  std::vector<TClip*> clips;
  TMontagePluginTreeModel model;
};

} // namespace

TEST_F(MontagePluginTreeModel, AMontageWithoutPlugInsShowsAnEmptyTree)
{
  model.Fill(montage);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_FALSE(model.index(0, 0).isValid());
}

TEST_F(MontagePluginTreeModel, APlugInUsedInSeveralPlacesIsOneRowWithItsPlacesSortedByOwner)
{
  clips[0]->Slots().EnsureSlotCount(2);
  clips[0]->SetSlot(TestSlot("Gain"), 1, false);
  clips[1]->SetSlot(TestSlot("gain"), 0, false); // the same plug-in by its name
  montage.OutputTrack().SetSlot(TestSlot("Gain"), 0, false);
  clips[2]->SetSlot(TestSlot("Echo"), 0, false); // a text clip's chain is not listed
  montage.GetTrack(0)->SetSlot(TestSlot("Delay"), 0, false);
  model.Fill(montage);

  // Echo is missing because its one user is the text clip, and "gain" has joined the row spelled
  // "Gain".
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("Delay"), QStringLiteral("Gain")}));
  const QModelIndex gain = model.index(1, 0);
  EXPECT_EQ(Rows(gain), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"),
                                     montage.OutputTrack().GetDisplayName(2)}));
  // Row 1 is beta, the first clip made, so the order is not that of creation.
  const QModelIndex place = model.index(1, 0, gain);
  auto* user = dynamic_cast<TPluginUser*>(TMontagePluginTreeModel::ElementOf(place));
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(&user->GetChain(), static_cast<TDspUnit*>(clips[0]));
  EXPECT_EQ(user->GetSlotIndex(), 1);
  EXPECT_EQ(model.parent(place), gain);
  EXPECT_FALSE(model.parent(gain).isValid());
  EXPECT_EQ(model.rowCount(place), 0);
  EXPECT_EQ(model.flags(place), Qt::ItemIsEnabled);
  EXPECT_FALSE(model.index(0, 1).isValid());
  EXPECT_FALSE(model.data(gain, Qt::ToolTipRole).isValid());
  const QModelIndex delay = model.index(0, 0);
  EXPECT_EQ(Rows(delay), QStringList{montage.GetTrack(0)->GetDisplayName(2)});
}
