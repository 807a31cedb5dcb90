/*
 * Builds the filter combo of the file browser against fake document factories and checks its rows,
 * its type buttons and the signals it emits. The combo is given a bit mask of document types and
 * finds the matching factories by itself, so creating a factory is enough to make it available.
 * Choosing a type runs from the combo or one of its buttons through the browser's SetDocType and
 * back into SelectNameFilterSet, which rebuilds the rows. The filter text remembered for a type
 * lives in the global g_fileBrowserStates, which has to be emptied around a test so that no choice
 * leaks into the next one.
 */
#include "framework/appkit/EFileAction.h"
#include "framework/appkit/TDocFactory.h"
#include "gui/filebrowser/IFileBrowserHost.h"
#include "gui/filebrowser/TComboPushButton.h"
#include "gui/filebrowser/TFileBrowserMemento.h"
#include "gui/filebrowser/TFilterComboWidget.h"
#include "model/document/TWaveFactory.h"
#include "model/formats/FormatRegistry.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The browser side: switching the type rebuilds the combo, as the browser does.
class TFakeBrowser : public QWidget, public IFileBrowserHost
{
public:
  int FileAction() const override { return action; }
  // Dereferences combo unchecked, so a type can be switched only after the fixture's Combo() has
  // stored the pointer.
  void SetDocType(unsigned flag) override { combo->SelectNameFilterSet(flag, action); }

  // Read through FileAction() and passed on by SetDocType; a test that needs save mode sets it
  // before it builds the combo.
  int action = kFileActionOpen;
  TFilterComboWidget* combo = nullptr;
};

// The filter text is a chain of label|patterns pairs, with the internal name in braces before the
// label: "{wav}Wave (*.wav)|*.wav" has the name "wav", the label "Wave (*.wav)" and the pattern
// "*.wav". The type is one bit of the mask later given to the combo.
std::unique_ptr<TDocFactory> Factory(int type, const QString& plural, const QString& filters)
{
  auto factory = std::make_unique<TDocFactory>("Fake", type, QByteArray::number(type));
  factory->SetNames(plural, plural);
  factory->SetFilterText(filters);
  factory->SetOptions(TDocFactory::kEditable);
  return factory;
}

// Holds three factories with the type bits 1, 2 and 32. Type 1 chooses its filter by a preferred
// name, the other two by a default extension.
class FilterComboTest : public ::testing::Test
{
protected:
  FilterComboTest()
  {
    g_fileBrowserStates.Clear();
    // The text is irregular on purpose of the checks below: the entry for all known types stands
    // second but is listed first, the "any" entry is left out of the list, and the three blanks
    // after "AIFF" shrink to one.
    m_audio = Factory(1, "Audio Files",
                      "{wav}Wave (*.wav)|*.wav|{all}All known file types (*.wav;*.aif)|*.wav;*.aif|"
                      "{any}Any type (*.*)|*.*|{aiff}AIFF   (*.aif)|*.aif");
    m_audio->SetPreferredNameFilter("All known file types");
    m_montages = Factory(2, "Audio Montages", "{mon}Audio Montage (*.mon)|*.mon");
    m_montages->SetDefaultExtension("mon");
    m_podcasts = Factory(32, "Podcasts", "{pdc}Podcast (*.pdc)|*.pdc");
    m_podcasts->SetDefaultExtension("pdc");
  }
  ~FilterComboTest() override { g_fileBrowserStates.Clear(); }

  // The mask is the sum of the type bits, so 1 | 2 | 32 offers all three factories. The browser
  // learns of the combo after its construction, and before a test selects anything.
  TFilterComboWidget& Combo(int mask)
  {
    m_combo = std::make_unique<TFilterComboWidget>(&m_browser, mask);
    m_browser.combo = m_combo.get();
    return *m_combo;
  }
  // Reads the item texts alone; rows covered by a button and the separator show up as empty
  // strings.
  QStringList Rows() const
  {
    QStringList rows;
    for (int row = 0; row < m_combo->count(); ++row)
      rows << m_combo->itemText(row);
    return rows;
  }

  std::unique_ptr<TDocFactory> m_audio, m_montages, m_podcasts;
  TFakeBrowser m_browser;
  // Declared last and so destroyed first, while the browser and the factories it was built on
  // still exist.
  std::unique_ptr<TFilterComboWidget> m_combo;
};

TEST_F(FilterComboTest, OneTypeListsItsFiltersWithAllKnownTypesFirstAndNoAnyFilter)
{
  TFilterComboWidget& combo = Combo(1);
  QSignalSpy patterns(&combo, &TFilterComboWidget::SignalSelectedNameFilter);
  // The first argument of this signal is the type flag, the second a folder.
  QSignalSpy switched(&combo, &TFilterComboWidget::SignalNameFilterSetSelected);
  combo.SelectInitialNameFilterSet();
  EXPECT_EQ(Rows(), QStringList({"All known file types (*.wav *.aif)", "Wave (*.wav)", "AIFF (*.aif)"}));
  EXPECT_TRUE(combo.Buttons().isEmpty());
  EXPECT_EQ(combo.currentIndex(), 0);
  ASSERT_EQ(patterns.count(), 1);
  // The patterns come from the label's parentheses, where the semicolon of "(*.wav;*.aif)" has
  // become a blank.
  EXPECT_EQ(patterns[0][0].toStringList(), QStringList({"*.wav", "*.aif"}));
  ASSERT_EQ(switched.count(), 1);
  EXPECT_EQ(switched[0][0].toUInt(), 1u);
  EXPECT_TRUE(combo.isEnabled());
  // A fresh state looks for an empty text, which the first entry contains.
  EXPECT_EQ(combo.CurrentState()->FilterText(), "");
}

TEST_F(FilterComboTest, SeveralTypesGetAButtonEachAboveASeparatorWithOnlyTheCurrentOneChecked)
{
  TFilterComboWidget& combo = Combo(1 | 2 | 32);
  combo.SelectNameFilterSet(2, kFileActionOpen);
  ASSERT_EQ(combo.Buttons().size(), 3);
  QStringList texts;
  for (const auto& button : combo.Buttons()) {
    texts << button->text();
    EXPECT_EQ(button->isChecked(), button->Filter() == 2) << button->text().toStdString();
  }
  EXPECT_EQ(texts, QStringList({"Audio Files", "Audio Montages", "Podcasts"}));
  // Three button rows, 0 to 2, and the separator in row 3 push the first real filter to row 4.
  EXPECT_EQ(Rows(), QStringList({"", "", "", "", "Audio Montage (*.mon)"}));
  EXPECT_EQ(combo.itemData(3, Qt::AccessibleDescriptionRole).toString(), "separator");
  EXPECT_EQ(combo.currentIndex(), 4); // chosen by the default extension
  // Button rows carry their type bit in this role and filter rows carry 0, which tells the two
  // kinds apart.
  EXPECT_EQ(combo.itemData(0, TFilterComboWidget::kFlagRole).toUInt(), 1u);
  EXPECT_EQ(combo.itemData(4, TFilterComboWidget::kFlagRole).toUInt(), 0u);
}

TEST_F(FilterComboTest, AButtonSwitchesTheBrowserAndIsDeletedOnlyAfterItsClick)
{
  TFilterComboWidget& combo = Combo(1 | 2 | 32);
  combo.SelectNameFilterSet(1, kFileActionOpen);
  // A QPointer turns null when its object is deleted, so it shows the moment the old button goes.
  QPointer<TComboPushButton> podcasts = combo.Buttons().at(2);
  podcasts->click(); // rebuilds every button from inside this click
  EXPECT_FALSE(podcasts.isNull());
  EXPECT_EQ(combo.CurrentFlag(), 32u);
  EXPECT_EQ(Rows().last(), "Podcast (*.pdc)");
  ASSERT_EQ(combo.Buttons().size(), 3);
  // The old button is still alive here, so its address can't have been reused and a different
  // pointer proves a new button.
  EXPECT_NE(combo.Buttons().at(2), podcasts);
  EXPECT_TRUE(combo.Buttons().at(2)->isChecked());
  // The test runs no event loop, so the deferred deletion has to be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(podcasts.isNull());
  // A button row chosen like a filter changes nothing.
  QSignalSpy patterns(&combo, &TFilterComboWidget::SignalSelectedNameFilter);
  emit combo.activated(0);
  EXPECT_EQ(patterns.count(), 0);
  EXPECT_EQ(combo.currentIndex(), 4);
}

TEST_F(FilterComboTest, AllFilesAndClipFilesHaveOneEntryAndOtherFlagsNone)
{
  TFilterComboWidget& combo = Combo(1);
  QSignalSpy patterns(&combo, &TFilterComboWidget::SignalSelectedNameFilter);
  QSignalSpy switched(&combo, &TFilterComboWidget::SignalNameFilterSetSelected);
  // Flag 0 stands for all files and 64 for clip files; both work without a factory of that type.
  combo.SelectNameFilterSet(0, kFileActionOpen);
  EXPECT_EQ(Rows(), QStringList({"All files (*.*)"}));
  // "*.*" is every file, names without a point included.
  EXPECT_EQ(patterns.last()[0].toStringList(), QStringList({"*"}));
  combo.SelectNameFilterSet(64, kFileActionOpen);
  EXPECT_EQ(Rows(), QStringList({"Clip File (*.clip)"}));
  EXPECT_EQ(patterns.last()[0].toStringList(), QStringList({"*.clip"}));
  // Flag 8 has no entry, so no pattern signal may follow, yet the switch itself is still reported:
  // three calls, three signals.
  const int emitted = patterns.count();
  combo.SelectNameFilterSet(8, kFileActionOpen);
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_EQ(patterns.count(), emitted);
  EXPECT_EQ(switched.count(), 3);
  EXPECT_EQ(switched.last()[1].toString(),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// The text between the first "(" and the next ")" is split at single blanks. A second pair of
// parentheses is ignored, two blanks in a row leave an empty part, and a name without parentheses
// gives one empty pattern, not an empty list.
TEST_F(FilterComboTest, PatternsAreTheBlankSeparatedPartsBetweenTheFirstParentheses)
{
  const struct
  {
    const char* entry;
    QStringList patterns;
  } cases[] = {
      {"Wave (*.wav)", {"*.wav"}},
      {"AIFF (*.aif *.aiff) (*.x)", {"*.aif", "*.aiff"}},
      {"Two (*.a  *.b)", {"*.a", "", "*.b"}},
      {"No patterns", {""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TFilterComboWidget::PatternsFromNameFilter(c.entry), c.patterns) << c.entry;
  // Listed entries are simplified: two blanks become one, two patterns.
  EXPECT_EQ(TFilterComboWidget::PatternsFromNameFilter(QString("Two (*.a  *.b)").simplified()),
            QStringList({"*.a", "*.b"}));
}

TEST_F(FilterComboTest, TheStatesTextIsMatchedExactlyThenAsAPartThenThePreferredFilter)
{
  // Set before the combo exists, as if left over from an earlier use of the browser.
  FindFileBrowserState(1)->SetFilterText("AIFF (*.aif)");
  TFilterComboWidget& combo = Combo(1);
  combo.SelectNameFilterSet(1, kFileActionOpen);
  EXPECT_EQ(combo.currentText(), "AIFF (*.aif)");

  // Lower case "wave" still finds "Wave (*.wav)", so the partial match ignores case. The state
  // keeps the text it had.
  FindFileBrowserState(1)->SetFilterText("wave");
  combo.SelectNameFilterSet(1, kFileActionOpen);
  EXPECT_EQ(combo.currentText(), "Wave (*.wav)");
  EXPECT_EQ(combo.CurrentState()->FilterText(), "wave");

  // Nothing contains this text, so the preferred filter wins and its name, without the patterns,
  // replaces the text in the state.
  FindFileBrowserState(1)->SetFilterText("gone format");
  combo.SelectNameFilterSet(1, kFileActionOpen);
  EXPECT_EQ(combo.currentText(), "All known file types (*.wav *.aif)");
  EXPECT_EQ(combo.CurrentState()->FilterText(), "All known file types");
}

TEST_F(FilterComboTest, FiltersAreChosenByTheirInternalName)
{
  TFilterComboWidget& combo = Combo(1);
  combo.SelectInitialNameFilterSet();
  QSignalSpy patterns(&combo, &TFilterComboWidget::SignalSelectedNameFilter);
  combo.SelectNameFilterById("aiff");
  EXPECT_EQ(combo.currentText(), "AIFF (*.aif)");
  ASSERT_EQ(patterns.count(), 1);
  // An unknown name leaves the selection alone and emits nothing.
  combo.SelectNameFilterById("mp3");
  EXPECT_EQ(combo.currentText(), "AIFF (*.aif)");
  EXPECT_EQ(patterns.count(), 1);
}

TEST_F(FilterComboTest, TheSearchBarMakesTheComboAnEnabledSearchFieldThatKeepsItsText)
{
  // With one type in save mode the combo is disabled, which lets the test see the search bar
  // enable it and then restore that state.
  m_browser.action = kFileActionSave;
  TFilterComboWidget& combo = Combo(1);
  combo.SelectNameFilterSet(1, kFileActionSave);
  EXPECT_FALSE(combo.isEnabled());
  combo._SetSearchBarActivated(true);
  EXPECT_TRUE(combo.isEnabled());
  ASSERT_NE(combo.lineEdit(), nullptr);
  combo.lineEdit()->setText("kick");
  combo.showPopup();
  EXPECT_FALSE(combo.view()->isVisible());
  // Leaving the editable mode deletes the line edit, so the text must be kept elsewhere and
  // lineEdit() asked for again afterwards.
  combo._SetSearchBarActivated(false);
  EXPECT_FALSE(combo.isEditable());
  EXPECT_FALSE(combo.isEnabled());
  combo._SetSearchBarActivated(true);
  EXPECT_EQ(combo.lineEdit()->text(), "kick");
  // The restored text comes back selected, so typing replaces it.
  EXPECT_EQ(combo.lineEdit()->selectedText(), "kick");
  EXPECT_EQ(combo.lineEdit()->completer(), nullptr);
}

// Runs without the fixture, whose fake factory also claims type 1, and uses the real wave factory
// with the registered extensions instead.
TEST(FilterComboWithAudioFiles, TheAudioFileFiltersBeginWithEveryKnownTypeWhichIsChosen)
{
  g_fileBrowserStates.Clear();
  BuildKnownExtensionLists();
  TWaveFactory factory;
  QWidget browser;
  TFilterComboWidget combo(&browser, 1);
  QSignalSpy patterns(&combo, &TFilterComboWidget::SignalSelectedNameFilter);
  combo.SelectInitialNameFilterSet();
  ASSERT_GT(combo.count(), 2);
  EXPECT_TRUE(combo.itemText(0).startsWith("All known file types (*.wav"));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_TRUE(patterns.last()[0].toStringList().contains("*.aiff"));
  for (int row = 0; row < combo.count(); ++row)
    EXPECT_FALSE(combo.itemText(row).startsWith("Any type")) << row;
  g_fileBrowserStates.Clear();
}

} // namespace
