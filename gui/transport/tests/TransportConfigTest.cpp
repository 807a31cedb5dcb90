/*
 * Checks the transport settings object and the dialog that saves it as a preset. Most tests start
 * from either a default-built config or one whose options all differ from the defaults, pass it
 * through a stream, a clone, a reset or a file, and compare the result field by field with what
 * was expected. The dialog tests drive its child widgets directly and swap the global message
 * presenter for one that records, so no message waits for a click. The last test loads the
 * installed factory presets and compares them with a table.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TSavePresetBox.h"
#include "gui/transport/TSaveTransportPreset.h"
#include "gui/transport/TTransportConfig.h"

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every option given a value other than its default.
TTransportConfig ChangedEverywhere()
{
  TTransportConfig c;
  c.m_anchor = 16;
  c.m_navigation = 96;
  c.m_range = 4;
  c.m_preRollTime = 2;
  c.m_postRollTime = 0;
  c.m_loopCount = 3;
  c.m_timeUnit = 3;
  // A flag that is off by default has to be turned on here, and one that is on by default turned
  // off below. An option left at its default would let a round trip pass even if it were never
  // stored.
  c.m_preRoll = c.m_postRoll = c.m_cycle = c.m_autoSelectAnchor = c.m_autoSelectRange = true;
  c.m_cursorBackStandard = c.m_skip = c.m_jog = c.m_loop = c.m_autoReplay = c.m_autoSolo = true;
  c.m_cursorBackAutomated = false;
  c.m_preRollForRange = c.m_preRollForFrom = c.m_preRollForTo = false;
  c.m_postRollForRange = c.m_postRollForFrom = c.m_postRollForTo = false;
  c.m_restoreOnStop = true;
  c.m_actionOnSelect = TTransportConfig::kPlayRegion;
  return c;
}

// Field by field, the anchor and range included, unlike Compare.
void ExpectSameFields(const TTransportConfig& a, const TTransportConfig& b)
{
  // ChangedEverywhere turns on both auto-select flags, and with those set a comparison passes over
  // anchor and range. Without these two direct checks a lost anchor of 16 or range of 4 would go
  // unnoticed.
  EXPECT_EQ(a.m_anchor, b.m_anchor);
  EXPECT_EQ(a.m_range, b.m_range);
  EXPECT_EQ(a.Compare(b), 0);
  EXPECT_EQ(a.m_jog, b.m_jog);
}

TEST(TransportConfig, NewPresetHasTheDefaults)
{
  const TTransportConfig c;
  EXPECT_EQ(c.Kind(), "Transport");
  EXPECT_EQ(c.Folder(), "Presets/Transport");
  EXPECT_FALSE(c.m_preRoll);
  EXPECT_FALSE(c.m_postRoll);
  EXPECT_EQ(c.m_preRollTime, 1);
  EXPECT_EQ(c.m_postRollTime, 1);
  EXPECT_TRUE(c.m_cursorBackAutomated);
  // Starts at -1, so it cannot join the loop of zero values below.
  EXPECT_EQ(c.m_timeUnit, -1);
  for (bool use : {c.m_preRollForRange, c.m_preRollForFrom, c.m_preRollForTo, c.m_postRollForRange,
                   c.m_postRollForFrom, c.m_postRollForTo})
    EXPECT_TRUE(use);
  for (int value : {c.m_anchor, c.m_navigation, c.m_range, c.m_loopCount, c.m_actionOnSelect})
    EXPECT_EQ(value, 0);
  for (bool flag : {c.m_cycle, c.m_autoSelectAnchor, c.m_autoSelectRange, c.m_cursorBackStandard, c.m_skip,
                    c.m_jog, c.m_loop, c.m_autoReplay, c.m_autoSolo, c.m_restoreOnStop})
    EXPECT_FALSE(flag);
}

TEST(TransportConfig, NamedSectionRoundTripKeepsEveryOptionInTheStoredOrder)
{
  TTransportConfig written = ChangedEverywhere();
  written.SetTitle("Loops");
  TTaggedOutputStream out(TTaggedStream::kXmlMode, "Test");
  written.WriteState(out, "transportConfigWave");
  const QByteArray bytes = out.GetAsByteArray();

  // The options follow in the stored order (the base state "bas" is a
  // sub-section, which the stream places after the values).
  const char* const order[] = {"anc", "nan", "ran", "wra", "aup", "aur", "mcb", "mbl", "ski",
                               "jog", "loo", "pri", "tri", "pre", "pos", "nlo", "tu",  "apl",
                               "ros", "are", "aus", "p1",  "p2",  "p3",  "p4",  "p5",  "p6"};
  // The search starts at the section name, so text written ahead of the section cannot match a
  // tag.
  int last = bytes.indexOf("transportConfigWave");
  ASSERT_GE(last, 0);
  for (const char* tag : order) {
    // The quotes keep a short tag such as "tu" from matching inside a longer word. Each search
    // resumes at the previous hit, so a tag that is absent or stored too early gives -1 and fails
    // the check below.
    const int at = bytes.indexOf(QByteArray("\"") + tag + "\"", last);
    ASSERT_GT(at, last) << tag << "\n" << bytes.constData();
    last = at;
  }

  TTaggedInputStream in(TTaggedStream::kXmlMode, bytes);
  TTransportConfig read;
  ASSERT_TRUE(read.RestoreState(in, "transportConfigWave"));
  ExpectSameFields(read, written);
  // The title belongs to the base state, which ExpectSameFields does not look at.
  EXPECT_EQ(read.GetTitle(), "Loops");
}

TEST(TransportConfig, MissingSectionChangesNothingAndMissingTagsKeepTheirValues)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  // Builds a section by hand with just two tags. Their values, 64 and true, differ from the
  // defaults 0 and false, so finding them later proves they were read.
  out.MoveDown("transportConfigMontage");
  out.SetValue(64, "nan");
  out.SetValue(true, "loo");
  const QByteArray bytes = out.GetAsByteArray();

  // Starts from non-default values, so a failed restore that reset the object would show up as
  // well as one that altered single fields.
  TTransportConfig c = ChangedEverywhere();
  const TTransportConfig before = c;
  TTaggedInputStream missing(TTaggedStream::kBinaryMode, bytes);
  EXPECT_FALSE(c.RestoreState(missing, "transportConfigWave"));
  ExpectSameFields(c, before);

  TTransportConfig partial;
  // A new stream over the same bytes keeps the failed lookup above from affecting this read.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  ASSERT_TRUE(partial.RestoreState(in, "transportConfigMontage"));
  EXPECT_EQ(partial.m_navigation, 64);
  EXPECT_TRUE(partial.m_loop);
  TTransportConfig expected;
  expected.m_navigation = 64;
  expected.m_loop = true;
  ExpectSameFields(partial, expected);
}

TEST(TransportConfig, DifferenceIgnoresAutoSelectedAnchorAndRangeAndTheBaseState)
{
  // Each row changes one thing in a copy of a config. Anchor 0 against 16 counts as equal with
  // auto-select on and as different with it off. A change must move away from the default, which
  // is why the post-roll row sets false.
  const struct
  {
    const char* what;
    void (*change)(TTransportConfig&);
    bool autoSelect;
    bool different;
  } cases[] = {
      {"anchor, auto-selected", [](TTransportConfig& c) { c.m_anchor = 16; }, true, false},
      {"anchor", [](TTransportConfig& c) { c.m_anchor = 16; }, false, true},
      {"range, auto-selected", [](TTransportConfig& c) { c.m_range = 2; }, true, false},
      {"range", [](TTransportConfig& c) { c.m_range = 2; }, false, true},
      {"auto select anchor", [](TTransportConfig& c) { c.m_autoSelectAnchor = !c.m_autoSelectAnchor; }, false,
       true},
      {"title", [](TTransportConfig& c) { c.SetTitle("Other"); }, false, false},
      {"jog", [](TTransportConfig& c) { c.m_jog = true; }, false, true},
      {"time units", [](TTransportConfig& c) { c.m_timeUnit = 2; }, false, true},
      {"post-roll for play to", [](TTransportConfig& c) { c.m_postRollForTo = false; }, false, true},
      {"action on select", [](TTransportConfig& c) { c.m_actionOnSelect = 1; }, false, true},
  };
  for (const auto& c : cases) {
    TTransportConfig a;
    // Set before the copy, so both sides agree on the flags and the row's own change is the sole
    // difference.
    a.m_autoSelectAnchor = a.m_autoSelectRange = c.autoSelect;
    TTransportConfig b = a;
    c.change(b);
    EXPECT_EQ(a.IsDifferent(b), c.different) << c.what;
    // Also asked the other way round, since the answer must not depend on which side holds the
    // change. In the auto select row just one side has the flag on.
    EXPECT_EQ(b.IsDifferent(a), c.different) << c.what;
  }
}

TEST(TransportConfig, ResetAndCloneCopyEveryOption)
{
  TTransportConfig c = ChangedEverywhere();
  const auto clone = c.Clone();
  // Compared before the reset below overwrites c. The cast is unchecked and relies on Clone
  // producing the same type.
  ExpectSameFields(static_cast<const TTransportConfig&>(*clone), c);
  EXPECT_TRUE(c.ResetToDefaults());
  ExpectSameFields(c, TTransportConfig());
  ExpectSameFields(static_cast<const TTransportConfig&>(*c.CreateDefault()), TTransportConfig());
}

TEST(TransportConfig, PresetFileRoundTripUnderTheSettingsRoot)
{
  const QString folder = TTestEnvironment::NewFolder("TransportPresets");
  TTransportConfig written = ChangedEverywhere();
  ASSERT_TRUE(written.SaveWithName(folder + "/Loop Selection.dat"));
  // Loads into a fresh default object, so matching values can only have come from the file.
  TTransportConfig read;
  ASSERT_TRUE(read.Load(folder + "/Loop Selection.dat"));
  ExpectSameFields(read, written);
}

// Stores the text of each message and returns a value-initialised answer at once. The vector
// belongs to the caller and must outlive the presenter.
class TRecordingPresenter : public IMessagePresenter
{
public:
  explicit TRecordingPresenter(std::vector<QString>* shown) : m_shown(shown) {}
  TMessageAnswer Present(const TMessageRequest& request) override
  {
    m_shown->push_back(request.text);
    return {};
  }

private:
  std::vector<QString>* m_shown;
};

TEST(SaveTransportPreset, RestoreOptionFollowsTheActionAndAcceptedChoicesReachThePreset)
{
  const QString folder = TTestEnvironment::NewFolder("SaveTransport");
  TTransportConfig preset;
  preset.m_actionOnSelect = TTransportConfig::kPlayFromAnchor;
  preset.m_restoreOnStop = true;
  TSaveTransportPreset dialog(nullptr, preset, folder, "Take One");
  auto* restore = dialog.findChild<QCheckBox*>("m_optionRestoreOnStop");
  // findChild gives null when no child has that object name and type, so the test stops here
  // before using the pointer.
  ASSERT_TRUE(restore);
  EXPECT_EQ(dialog.windowTitle(), "Save Transport Bar Preset");
  EXPECT_EQ(dialog.SelectedAction(), TTransportConfig::kPlayFromAnchor);
  EXPECT_TRUE(restore->isEnabled());
  EXPECT_TRUE(restore->isChecked());

  dialog.findChild<QRadioButton*>("m_doNothing")->setChecked(true);
  EXPECT_FALSE(restore->isEnabled());
  EXPECT_FALSE(restore->isChecked());
  dialog.findChild<QRadioButton*>("m_startRegion")->setChecked(true);
  EXPECT_TRUE(restore->isEnabled());
  // Choosing to do nothing cleared the tick, so it is set again by hand. The target below starts
  // with the option off, so a true there must come from the dialog.
  restore->setChecked(true);

  TTransportConfig target;
  TSavePresetHelper request;
  ASSERT_TRUE(dialog.ApplyTo(target, request));
  EXPECT_EQ(request.fileName, folder + "/Take One.dat");
  EXPECT_EQ(target.m_actionOnSelect, TTransportConfig::kPlayRegion);
  EXPECT_TRUE(target.m_restoreOnStop);
  EXPECT_FALSE(request.createShortcut); // no shortcut command to make
}

TEST(SaveTransportPreset, PlaceholderTitleIsOfferedEmptyAndAnInvalidTitleKeepsTheDialogOpen)
{
  EXPECT_EQ(TSaveTransportPreset::OfferedTitle(TTransportConfig::NameOfDefaultSettings()), "");
  EXPECT_EQ(TSaveTransportPreset::OfferedTitle("Mine"), "Mine");

  std::vector<QString> shown;
  TRecordingPresenter presenter(&shown);
  // Locals are destroyed in reverse order, so declaring the hook last ends it before the presenter
  // and the vector.
  TScopedHook scoped(g_messagePresenter, &presenter);
  const QString folder = TTestEnvironment::NewFolder("SaveTransportInvalid");
  TTransportConfig preset;
  for (const char* title : {"", "../escape", ".hidden"}) {
    TSaveTransportPreset dialog(nullptr, preset, folder, title);
    dialog.show();
    // Asks to close as accepted, which would normally hide the dialog and set the result to 1. A
    // refused title leaves it visible with the result still 0.
    dialog.done(QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible()) << title;
    EXPECT_EQ(dialog.result(), 0) << title;
  }
  // One message for each of the three refused titles, as the vector collects across the whole
  // loop.
  EXPECT_EQ(shown.size(), 3u);
}

} // namespace

namespace {

TEST(TransportConfig, FactoryPresetsAreInstalledAndHoldTheirChoices)
{
  const struct
  {
    const char* file;
    bool skip, loop;
    int range, action;
  } cases[] = {
      {"Standard.dat", false, false, 0, TTransportConfig::kDoNothing},
      {"Skip Selection.dat", true, false, TTransportConfig::kRangeSelection,
       TTransportConfig::kPlayFromCursor},
      {"Loop Selection.dat", false, true, TTransportConfig::kRangeSelection, TTransportConfig::kPlayRegion},
      {"Play Selection.dat", false, false, TTransportConfig::kRangeSelection, TTransportConfig::kPlayRegion},
  };
  for (const auto& c : cases) {
    TTransportConfig preset;
    // A file that fails to load ends the test, so the rows after it are not checked.
    ASSERT_TRUE(preset.LoadFromRelativeFileName(QStringLiteral("%factory%/") + c.file)) << c.file;
    EXPECT_EQ(preset.Type(), TAbstractPreset::kFactoryPreset) << c.file;
    EXPECT_EQ(preset.m_skip, c.skip) << c.file;
    EXPECT_EQ(preset.m_loop, c.loop) << c.file;
    EXPECT_EQ(preset.m_range, c.range) << c.file;
    EXPECT_EQ(preset.m_actionOnSelect, c.action) << c.file;
    // Follows from the action and needs no column of its own: off for Standard.dat, on for the
    // three presets that play.
    EXPECT_EQ(preset.m_restoreOnStop, c.action != TTransportConfig::kDoNothing) << c.file;
  }
}

} // namespace
