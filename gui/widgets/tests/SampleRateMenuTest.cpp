/*
 * Drives the sample rate menu through three layers: the application-wide list with its stored
 * settings, the combo boxes filled from that list, and the modal editor that changes it. Filling a
 * combo box or opening an editor can itself add the mandatory rate to the shared list, so the
 * tests work on global state that the fixture resets around each one. Choosing the customize entry
 * runs the editor from inside the combo box's index change, so a test arranges the dialog's answer
 * before it moves the index.
 */
#include "gui/widgets/SampleRateMenu.h"
#include "gui/widgets/TSampleRateMenuEditor.h"
#include "gui/widgets/tests/ModalHelpers.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>
#include <limits>

namespace {

QList<int> Rates(const QListWidget* list)
{
  QList<int> rates;
  for (int i = 0; i < list->count(); ++i)
    rates << list->item(i)->data(Qt::UserRole).toInt();
  return rates;
}

// Entries without user data, such as a separator, are skipped, so the result holds the rates and
// the customize entry's own value but no false 0.
QList<int> Rates(const QComboBox& box)
{
  QList<int> rates;
  for (int i = 0; i < box.count(); ++i)
    if (box.itemData(i).isValid())
      rates << box.itemData(i).toInt();
  return rates;
}

// A rate that is not in the list leaves the current row as it was, so a caller must pass a rate
// known to be there.
void SelectIn(QListWidget* list, int rate)
{
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->data(Qt::UserRole).toInt() == rate)
      list->setCurrentRow(i);
}

// Emits the list's signal directly instead of sending mouse events, so the list needs neither to
// be shown nor laid out. The item sent is whichever one SelectIn left current.
void DoubleClick(QListWidget* list, int rate)
{
  SelectIn(list, rate);
  emit list->itemDoubleClicked(list->currentItem());
}

// An editor whose custom rate is given instead of asked.
class TScriptedEditor : public TSampleRateMenuEditor
{
public:
  using TSampleRateMenuEditor::TSampleRateMenuEditor;
  int customRate = 0;

protected:
  // A customRate of 0 plays the cancelled question. The rate is written in that case too, so the
  // caller has to go by the returned flag.
  bool AskCustomRate(int* rate) override
  {
    *rate = customRate;
    return customRate != 0;
  }
};

// The menu list outlives a single test, so it is reset before and after: before, for a known
// start, and after, so that other tests in the process see the default.
class SampleRateMenu : public ::testing::Test
{
protected:
  void SetUp() override { SetSampleRateMenuList(DefaultSampleRateMenu()); }
  void TearDown() override { SetSampleRateMenuList(DefaultSampleRateMenu()); }
};

// Runs the writer against a fresh binary stream and returns the bytes, which lets a test store
// either the real settings or a hand-made section.
QByteArray Stored(const std::function<void(TTaggedOutputStream&)>& write)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  write(out);
  return out.GetAsByteArray();
}

} // namespace

TEST_F(SampleRateMenu, SettingRoundTripAndDefaults)
{
  // The input is unsorted and holds 8000 twice; the list keeps rates ascending and distinct.
  SetSampleRateMenuList({96000, 8000, 44100, 8000});
  EXPECT_EQ(GetSampleRateMenuList(), (QList<int>{8000, 44100, 96000}));
  const QByteArray bytes = Stored(WriteSampleRateMenuSettings);
  // Overwrites the list so that the following read has to bring the three rates back; without this
  // step a read that did nothing would pass.
  SetSampleRateMenuList({1});
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  ReadSampleRateMenuSettings(in);
  EXPECT_EQ(GetSampleRateMenuList(), (QList<int>{8000, 44100, 96000}));

  // Without the section, or with a count of 0: the default menu.
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, Stored([](TTaggedOutputStream&) {}));
  ReadSampleRateMenuSettings(empty);
  EXPECT_EQ(GetSampleRateMenuList(), DefaultSampleRateMenu());
  SetSampleRateMenuList({8000});
  TTaggedInputStream zero(TTaggedStream::kBinaryMode, Stored([](TTaggedOutputStream& out) {
                            out.MoveDown("SampleRateMenuEditor");
                            out.SetValue(0, "cnt");
                          }));
  ReadSampleRateMenuSettings(zero);
  EXPECT_EQ(GetSampleRateMenuList(), DefaultSampleRateMenu());

  // A count far beyond the stored rates reads the rates there are.
  TTaggedInputStream hostile(TTaggedStream::kBinaryMode, Stored([](TTaggedOutputStream& out) {
                               out.MoveDown("SampleRateMenuEditor");
                               // The count claims the largest int while two entries exist, so the
                               // reader has to stop at the first missing entry rather than trust
                               // the count.
                               out.SetValue(std::numeric_limits<int>::max(), "cnt");
                               out.SetValue(32000, "itm", 0);
                               out.SetValue(48000, "itm", 1);
                             }));
  ReadSampleRateMenuSettings(hostile);
  EXPECT_EQ(GetSampleRateMenuList(), (QList<int>{32000, 48000}));

  // An empty menu writes nothing at all.
  SetSampleRateMenuList({});
  TTaggedInputStream written(TTaggedStream::kBinaryMode, Stored(WriteSampleRateMenuSettings));
  EXPECT_FALSE(written.MoveDown("SampleRateMenuEditor"));
}

TEST_F(SampleRateMenu, ComboBoxesOfferTheMenuAndTheMandatoryRate)
{
  QComboBox box;
  // 44056 is not in the default menu. Filling the box with it as the mandatory rate also puts it
  // into the shared list, in its ascending place.
  SetupSampleRateCombo(&box, 44056, {});
  EXPECT_EQ(GetSampleRateMenuList(), (QList<int>{22050, 44056, 44100, 48000, 88200, 96000}));
  EXPECT_EQ(Rates(box), (QList<int>{22050, 44056, 44100, 48000, 88200, 96000, kCustomizeSampleRateItem}));
  EXPECT_EQ(box.itemText(box.count() - 1), "Customize...");
  EXPECT_EQ(box.itemText(0), "22050 Hz");
  EXPECT_EQ(box.property("_zid_MandatorySampleRate").toInt(), 44056);
  EXPECT_EQ(box.maxVisibleItems(), 20);

  // A mandatory rate of 0 falls back to 44100.
  SetupSampleRateCombo(&box, 0, {});
  EXPECT_EQ(box.property("_zid_MandatorySampleRate").toInt(), 44100);

  // A rate no real file has shows in this box only.
  SetupSampleRateCombo(&box, 2147483647, {});
  EXPECT_TRUE(Rates(box).contains(2147483647));
  EXPECT_FALSE(GetSampleRateMenuList().contains(2147483647));
  // 500 is likewise kept out of the shared list, yet the box still sorts it in, ahead of 22050.
  SetupSampleRateCombo(&box, 500, {});
  EXPECT_FALSE(GetSampleRateMenuList().contains(500));
  EXPECT_EQ(Rates(box).first(), 500);

  // Four fills and no selection so far: the last selected rate reads 44100, and a null box reads
  // 0.
  EXPECT_EQ(GetLastSelectedSampleRate(&box), 44100);
  EXPECT_EQ(GetLastSelectedSampleRate(nullptr), 0);
  SelectSampleRateInCombo(nullptr, 48000, true); // ignored
}

TEST_F(SampleRateMenu, PickingARateCallsTheCallbackOnce)
{
  QComboBox box;
  QList<int> told;
  const auto callback = [&told](int rate) { told << rate; };
  SetupSampleRateCombo(&box, 48000, callback);
  SetupSampleRateCombo(&box, 48000, callback); // refilled: still one connection
  // Selecting through this function records the rate without calling the callback; only the later
  // index change, made as a user's choice would be, reports.
  SelectSampleRateInCombo(&box, 48000, true);
  EXPECT_TRUE(told.isEmpty());
  EXPECT_EQ(GetLastSelectedSampleRate(&box), 48000);
  box.setCurrentIndex(box.findData(88200));
  EXPECT_EQ(told, QList<int>{88200});
  EXPECT_EQ(GetLastSelectedSampleRate(&box), 88200);
}

TEST_F(SampleRateMenu, CustomizeThenCancelKeepsTheChoice)
{
  QWidget parent;
  auto* box = new QComboBox(&parent);
  QList<int> told;
  SetupSampleRateCombo(box, 48000, [&told](int rate) { told << rate; });
  SelectSampleRateInCombo(box, 48000, true);
  // This must be arranged first, because setting the index to the customize entry runs the modal
  // dialog and returns only after it has closed.
  WhenModal([](QDialog* dialog) { dialog->reject(); });
  box->setCurrentIndex(box->findData(kCustomizeSampleRateItem));
  EXPECT_TRUE(told.isEmpty());
  EXPECT_EQ(box->currentData().toInt(), 48000);
  EXPECT_EQ(GetLastSelectedSampleRate(box), 48000);
}

TEST_F(SampleRateMenu, CustomizeThenAnotherRateReportsIt)
{
  QWidget parent;
  auto* box = new QComboBox(&parent);
  QList<int> told;
  SetupSampleRateCombo(box, 48000, [&told](int rate) { told << rate; });
  SelectSampleRateInCombo(box, 48000, true);
  WhenModal([](QDialog* dialog) {
    // The cast is unchecked and relies on the customize entry opening this editor and no other
    // dialog.
    auto* editor = static_cast<TSampleRateMenuEditor*>(dialog);
    SelectIn(editor->m_unusedList, 32000);
    editor->_Add(); // selected in the menu list
    dialog->accept();
  });
  box->setCurrentIndex(box->findData(kCustomizeSampleRateItem));
  EXPECT_EQ(told, QList<int>{32000});
  EXPECT_EQ(box->currentData().toInt(), 32000);
  EXPECT_EQ(GetLastSelectedSampleRate(box), 32000);
  EXPECT_TRUE(GetSampleRateMenuList().contains(32000));

  // Confirming on the same rate reports nothing.
  told.clear();
  WhenModal([](QDialog* dialog) { dialog->accept(); });
  box->setCurrentIndex(box->findData(kCustomizeSampleRateItem));
  EXPECT_TRUE(told.isEmpty());
  EXPECT_EQ(box->currentData().toInt(), 32000);
}

TEST_F(SampleRateMenu, EditorMovesRatesBothWays)
{
  // 37800 is not one of the common rates, which makes it the custom rate that is deleted, not
  // moved back, further down.
  SetSampleRateMenuList({22050, 37800, 44100});
  TScriptedEditor editor(nullptr, 48000);
  EXPECT_EQ(editor.objectName(), "SampleRateMenuEditor");
  EXPECT_EQ(editor.windowTitle(), "Customize Sample Rate Menu");
  // The mandatory rate joined the menu at once; the common list keeps its order.
  EXPECT_TRUE(GetSampleRateMenuList().contains(48000));
  EXPECT_EQ(Rates(editor.m_userList), (QList<int>{22050, 37800, 44100, 48000}));
  // 24000 stands before 16000 here: the common list starts in its own order, less the rates
  // already in the menu.
  EXPECT_EQ(Rates(editor.m_unusedList),
            (QList<int>{6000, 6053, 8000, 8117, 11025, 12000, 24000, 16000, 32000, 64000, 88200, 96000}));
  EXPECT_EQ(editor.SelectedRate(), 48000);

  // 44100 can never go.
  SelectIn(editor.m_userList, 44100);
  EXPECT_FALSE(editor.m_remove->isEnabled());
  DoubleClick(editor.m_userList, 44100);
  EXPECT_TRUE(editor.MenuRates().contains(44100));

  // A common rate goes back in ascending place; the list is sorted then.
  SelectIn(editor.m_userList, 22050);
  EXPECT_TRUE(editor.m_remove->isEnabled());
  EXPECT_EQ(editor.m_remove->property("iconName").toString(), "arrow_act_left 16");
  // Removing re-sorts the whole left list, not just the returned rate: 16000 now comes before
  // 24000 as well.
  editor._Remove();
  EXPECT_EQ(Rates(editor.m_unusedList), (QList<int>{6000, 6053, 8000, 8117, 11025, 12000, 16000, 22050, 24000,
                                                    32000, 64000, 88200, 96000}));
  EXPECT_EQ(editor.m_unusedList->currentItem()->data(Qt::UserRole).toInt(), 22050);

  // A custom rate is deleted.
  SelectIn(editor.m_userList, 37800);
  EXPECT_EQ(editor.m_remove->property("iconName").toString(), "minus 16");
  DoubleClick(editor.m_userList, 37800);
  EXPECT_FALSE(editor.MenuRates().contains(37800));
  EXPECT_FALSE(editor.UnusedRates().contains(37800));

  // Adding moves from left to right, sorted, selected.
  DoubleClick(editor.m_unusedList, 8000);
  EXPECT_EQ(editor.MenuRates(), (QList<int>{8000, 44100, 48000}));
  EXPECT_EQ(editor.SelectedRate(), 8000);
  EXPECT_FALSE(editor.UnusedRates().contains(8000));
  EXPECT_FALSE(editor.m_add->isEnabled()); // nothing selected on the left now

  // A custom rate already in the menu stays one entry, selected; a common
  // one leaves the common list.
  editor.customRate = 48000;
  editor._New();
  EXPECT_EQ(editor.MenuRates(), (QList<int>{8000, 44100, 48000}));
  EXPECT_EQ(editor.SelectedRate(), 48000);
  editor.customRate = 11025;
  editor._New();
  EXPECT_EQ(editor.MenuRates(), (QList<int>{8000, 11025, 44100, 48000}));
  EXPECT_FALSE(editor.UnusedRates().contains(11025));
  editor.customRate = 0; // cancelled
  editor._New();
  EXPECT_EQ(editor.MenuRates().size(), 4);

  // Nothing is stored before OK.
  EXPECT_EQ(GetSampleRateMenuList(), (QList<int>{22050, 37800, 44100, 48000}));
  // Until this call the shared list still holds what the constructor left, including 22050 and
  // 37800, which the editor has since dropped.
  editor.accept();
  EXPECT_EQ(GetSampleRateMenuList(), (QList<int>{8000, 11025, 44100, 48000}));
}

TEST_F(SampleRateMenu, EditSampleRateMenuAnswers)
{
  // Starts at -1 so that the 0 expected after a rejected dialog shows that the function wrote the
  // answer.
  int selected = -1;
  WhenModal([](QDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(EditSampleRateMenu(nullptr, 96000, &selected));
  EXPECT_EQ(selected, 0);
  WhenModal([](QDialog* dialog) { dialog->accept(); });
  EXPECT_TRUE(EditSampleRateMenu(nullptr, 96000, &selected));
  // Accepted without a change, the editor answers the mandatory rate it was opened with.
  EXPECT_EQ(selected, 96000);
}
