/*
 * Drives TDialog and its preset box with a preset of a single flag, and also checks widget
 * replacement in layouts. Showing the dialog runs OnLoadConfig and then LoadData, which copies the
 * flag into a check box; accepting runs SaveData, which copies it back. The preset box works on
 * the same preset object, so after it loads or resets that object the dialog has to fill its
 * control again. The hooks log themselves in calls, and the tests read their order from there.
 * Sizes outlive the dialog that stored them, so a later dialog can meet one left by an earlier
 * one.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TAbstractPreset.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TDialog.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/TitleFit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class TLevelPreset : public TAbstractPreset
{
public:
  TLevelPreset() : TAbstractPreset("Level", "Presets/Level") {}
  bool loud = false;

  // Answers only equal or different, 0 or 1, and gives no order. The cast is unchecked, so other
  // must be a TLevelPreset.
  int Compare(const TAbstractPreset& other) const override
  {
    return static_cast<const TLevelPreset&>(other).loud == loud ? 0 : 1;
  }
  std::unique_ptr<TAbstractPreset> Clone() const override { return std::make_unique<TLevelPreset>(*this); }
  std::unique_ptr<TAbstractPreset> CreateDefault() const override { return std::make_unique<TLevelPreset>(); }
  bool ResetToDefaults() override
  {
    loud = false;
    return true;
  }
  void WriteState(TTaggedOutputStream& stream) const override
  {
    // The base writes its part first and RestoreState reads its part first as well; the flag goes
    // under the same tag on both sides.
    TAbstractPreset::WriteState(stream);
    stream.SetValue(loud, "lou");
  }
  void RestoreState(TTaggedInputStream& stream) override
  {
    TAbstractPreset::RestoreState(stream);
    loud = stream.GetValue(loud, "lou");
  }
};

// Shows the preset in a check box and reads it back.
class TLevelDialog : public TDialog
{
public:
  // The preset box gets the dialog's own preset, so box and dialog work on one object. The check
  // box and the preset box are children of the dialog and are deleted with it.
  TLevelDialog() : m_check(new QCheckBox(this)), m_box(new TPresetBox(this))
  {
    setObjectName("LevelDialog");
    m_box->Init(this, preset, true);
    SetMainPresetBox(m_box);
    // From here on a toggle of the check box counts as an edit, except while the dialog itself
    // fills it.
    WatchPresetChange(m_check);
  }
  void LoadData() override
  {
    calls << "loadData";
    m_check->setChecked(preset.loud);
  }
  void OnLoadConfig() override
  {
    // The expected log, loadConfig before loadData, holds only if the base step does not fill the
    // controls itself.
    TDialog::OnLoadConfig();
    calls << "loadConfig";
  }
  void AfterShow() override { calls << "afterShow"; }
  void SaveData() override
  {
    calls << "saveData";
    preset.loud = m_check->isChecked();
  }

  TLevelPreset preset;
  QStringList calls;
  QCheckBox* m_check;
  TPresetBox* m_box;
};

// Runs the event loop until the condition holds or five seconds have passed, for work that a
// dialog leaves to a later turn of the loop. The condition is asked once more at the end, so one
// that comes true just at the deadline still counts.
bool WaitFor(const std::function<bool()>& condition)
{
  QDeadlineTimer deadline(5000);
  while (!condition() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return condition();
}

} // namespace

TEST(TDialogBase, FillingTheControlsIsNoEditButTheUsersChangeIs)
{
  TLevelDialog dialog;
  dialog.preset.loud = true;
  // Listens before show(), so that an edit wrongly reported while the control is filled would be
  // counted.
  QSignalSpy edits(&dialog, &TDialog::SignalPresetChanged);
  dialog.show();
  EXPECT_TRUE(dialog.m_check->isChecked());
  EXPECT_EQ(edits.size(), 0); // filled by LoadData
  EXPECT_EQ(dialog.calls, QStringList({"loadConfig", "loadData"}));
  // The exact log above has no afterShow yet: that hook comes on a later turn of the event loop.
  EXPECT_TRUE(WaitFor([&] { return dialog.calls.contains("afterShow"); }));

  dialog.m_check->setChecked(false);
  EXPECT_EQ(edits.size(), 1);

  // A preset loaded through the box is shown, again without counting as an edit.
  QTemporaryDir folder;
  // A second preset object writes the file, so the flag can reach the dialog only by way of the
  // file.
  TLevelPreset stored;
  stored.loud = true;
  ASSERT_TRUE(stored.SaveWithName(folder.filePath("Loud.dat")));
  ASSERT_TRUE(dialog.m_box->LoadPresetAndSignal(folder.filePath("Loud.dat")));
  EXPECT_TRUE(dialog.m_check->isChecked());
  EXPECT_EQ(edits.size(), 1);

  // The loaded preset has loud set; clearing the box makes the two differ, so the false checked
  // below can only come from SaveData on accepting.
  dialog.m_check->setChecked(false);
  dialog._done(QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.preset.loud);
}

TEST(TDialogBase, ASizeTheUserGaveIsKeptForTheNextOpening)
{
  {
    // The first dialog is destroyed before the next one is made, so the size has to come from what
    // was stored.
    TLevelDialog dialog;
    dialog.show();
    dialog.resize(431, 277);
    dialog.accept();
  }
  TLevelDialog again;
  again.show();
  EXPECT_EQ(again.size(), QSize(431, 277));

  // A dialog of fixed size keeps its own, widened only where its title
  // needs more room than it has.
  TLevelDialog fixed;
  // Of the same class and object name as the dialogs above, so a stored size of 431 by 277 is
  // there to be taken, and must not be.
  fixed.setWindowTitle(QStringLiteral("Gain"));
  // 50 pixels more than the title needs, which leaves no reason to widen the dialog.
  fixed.setFixedSize(TitleBarWidth(fixed) + 50, 100);
  const QSize own = fixed.size();
  fixed.show();
  EXPECT_EQ(fixed.size(), own);
  TLevelDialog narrow;
  narrow.setWindowTitle(QStringLiteral("Sample Rate of a File with a Long Name"));
  // Narrower than the long title needs: only the width may grow, the height stays at 100.
  narrow.setFixedSize(120, 100);
  narrow.show();
  EXPECT_EQ(narrow.size(), QSize(TitleBarWidth(narrow), 100));
  EXPECT_EQ(narrow.minimumSize(), narrow.maximumSize()) << "still of fixed size";
}

TEST(TPresetBox, EditTitleFolderAndDefaultsServeTheDialog)
{
  TLevelDialog dialog;
  dialog.show();
  QTemporaryDir folder;
  dialog.m_box->ResetPath(folder.path()); // listed and saved here
  // Answers in the user's place when Save(true) asks for a name; the file is then that name with
  // .dat in the folder set above.
  dialog.m_box->SetNameRequest([] { return QString("Loud one"); });
  dialog.preset.loud = true;
  ASSERT_TRUE(dialog.m_box->Save(true));
  EXPECT_TRUE(QFileInfo::exists(folder.filePath("Loud one.dat")));
  EXPECT_EQ(dialog.m_box->UserPresetFiles(), QStringList({folder.filePath("Loud one.dat")}));

  int edits = 0;
  // Plays the editor: it turns the saved true into false and reports success, which is why the
  // title ends in a star afterwards.
  dialog.m_box->SetEditCallback([&] {
    ++edits;
    dialog.preset.loud = !dialog.preset.loud;
    return true;
  });
  dialog.m_box->SetTitle("Level settings");
  dialog.m_box->ActivePreset(folder.filePath("Loud one.dat"));
  // The caller owns the menu that BuildMenu returns.
  std::unique_ptr<TMenu> menu(dialog.m_box->BuildMenu());
  QStringList entries;
  bool activeChecked = false;
  for (QAction* action : menu->actions()) {
    entries << action->text();
    if (action->text() == "Loud one")
      activeChecked = action->isChecked();
  }
  EXPECT_EQ(entries.first(), "Edit...");
  EXPECT_TRUE(entries.contains("Restore Default Settings"));
  EXPECT_TRUE(activeChecked);
  EXPECT_TRUE(dialog.m_box->Edit());
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(dialog.m_box->TitleText(), "Level settings *"); // changed since saved

  // Restoring the defaults shows them in the dialog.
  dialog.preset.loud = true;
  // Preset and check box are both set, so a restore that reset the preset without refreshing the
  // dialog would leave the box checked.
  dialog.m_check->setChecked(true);
  dialog.m_box->RestoreDefaults();
  EXPECT_FALSE(dialog.preset.loud);
  EXPECT_FALSE(dialog.m_check->isChecked());

  dialog.m_box->setProperty("CanRestoreFactorySettings", false);
  // The first menu was built before the property changed, so a new one is needed to see its
  // effect.
  std::unique_ptr<TMenu> without(dialog.m_box->BuildMenu());
  for (QAction* action : without->actions())
    EXPECT_NE(action->text(), "Restore Default Settings");
}

TEST(TPresetBox, RightIconShowsOnTheMenuButtonAndAMissingImageLeavesItsText)
{
  TPresetBox box;
  auto* button = box.findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  // No image of that name is compiled in: the icon is empty and the button
  // keeps its text.
  box.SetRightIcon(Icon(QStringLiteral("no such image 16")));
  EXPECT_TRUE(box.RightIcon().isNull());
  EXPECT_EQ(button->text(), "Presets");

  // A form sets it through the property.
  QPixmap drawn(16, 16);
  // Filled with one colour, so the centre pixel at (8, 8) tells whether this very image reached
  // the button.
  drawn.fill(Qt::red);
  ASSERT_TRUE(box.setProperty("RightIcon", QIcon(drawn)));
  EXPECT_FALSE(button->icon().isNull());
  EXPECT_EQ(button->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
  EXPECT_FALSE(box.property("RightIcon").value<QIcon>().isNull());
}

TEST(TDialogBase, LabelsTakeTheirFieldsHelp)
{
  TLevelDialog dialog;
  auto* label = new QLabel("Loud", &dialog);
  label->setBuddy(dialog.m_check);
  dialog.m_check->setWhatsThis("Plays it loud.");
  // The label has no help of its own; the call follows it to its buddy and copies the text from
  // there.
  dialog.SetLabelsWhatsThis();
  EXPECT_EQ(label->whatsThis(), "Plays it loud.");
}

TEST(ReplaceWidgetInLayout, TheReplacementTakesThePlaceholdersPlaceInANestedLayout)
{
  QWidget page;
  auto* outer = new QVBoxLayout(&page);
  auto* row = new QHBoxLayout;
  // The row lies inside the page's outer layout, so a search of the top layout alone would not
  // find the placeholder.
  outer->addLayout(row);
  auto* before = new QLabel("before", &page);
  // A QPointer turns null when its widget is deleted, which tells a deleted placeholder from one
  // that was only taken out of the row.
  QPointer<QWidget> placeholder = new QWidget(&page);
  row->addWidget(before);
  row->addWidget(placeholder);
  // Made without a parent; taking the placeholder's place must also put it under the page, which
  // then deletes it.
  auto* replacement = new QLabel("menu");
  ASSERT_TRUE(ReplaceWidgetInLayout(placeholder, replacement));
  EXPECT_TRUE(placeholder.isNull());
  EXPECT_EQ(row->indexOf(replacement), 1);
  EXPECT_EQ(replacement->parentWidget(), &page);

  // Outside any layout nothing changes, and the stand-in stays.
  QWidget loose;
  auto* alone = new QWidget(&loose);
  QLabel other("other");
  EXPECT_FALSE(ReplaceWidgetInLayout(alone, &other));
  EXPECT_EQ(alone->parentWidget(), &loose);
  EXPECT_FALSE(ReplaceWidgetInLayout(nullptr, &other));
}
