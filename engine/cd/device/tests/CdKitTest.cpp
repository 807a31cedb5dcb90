/*
 * Tests the start and end of the CD kit, its text and number helpers, and the way of a report from
 * a kit call to a progress relay. A kit call reports to the receiver set with
 * SetCdProgressReceiver; the relay keeps the value at once and also emits a signal, which is
 * handled in the relay's own thread. The kit, the receiver and the diagnostics switch belong to
 * the whole process, so a test must leave them reset for the next one. TCdDevice's destructor does
 * this for the kit and the switch, while the receiver is cleared by hand before its relay goes
 * away.
 */
#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TCdProgressRelay.h"
#include "engine/cd/device/tests/CdDeviceFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <thread>

using namespace CdDeviceTest;

TEST(CdKitStart, TakesTheWordOfTheDiagnosticsSwitchAndStartsOnce)
{
  for (const bool diagnostics : {false, true}) {
    TCdDevice device(diagnostics);
    EXPECT_FALSE(IsCdKitStarted());
    // The access word is 0 until the kit starts; the start then chooses it by the switch.
    EXPECT_EQ(CdKitAccessWord(), 0);
    device.Start();
    EXPECT_TRUE(IsCdKitStarted());
    EXPECT_EQ(CdKitAccessWord(), diagnostics ? kDevoDiagnosticsAccessWord : kDevoAccessWord);
    EXPECT_TRUE(InitCdKit(device.configFolder).IsOk()); // a second start does nothing
    EXPECT_TRUE(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/CdTemp").exists());

    TCdrEntry table[kCdrTableSize]{};
    const int found = ScanCdDevices(table, kCdrTableSize, kScanRecorders);
    // EntryNamed gives a zeroed entry for a missing name, and its kind is 0 as well, so only the
    // count tells an empty scan from a found recorder.
    EXPECT_EQ(EntryNamed(table, found, "Sim-CD-R").kind == 0 && found > 0, diagnostics);
    ExitCdKit();
    EXPECT_FALSE(IsCdKitStarted());
    ExitCdKit(); // without a start: nothing
  }
}

TEST(CdKitStart, ImageDrivesThatAreMissingAreWarnings)
{
  TCdDevice device(false);
  // The list has to be in the folder before the kit starts. InitCdKit is called directly because
  // Start() would drop the status, and the warnings with it.
  ASSERT_TRUE(TTestEnvironment::WriteFile(device.configFolder + "/ImageDrives.txt", "gone.cue\n"));
  const TStatus started = InitCdKit(device.configFolder);
  ASSERT_TRUE(started.IsOk());
  ASSERT_EQ(started.Warnings().size(), 1);
  EXPECT_TRUE(started.Warnings()[0].contains("ImageDrives.txt, line 1"))
      << started.Warnings()[0].toStdString();
  EXPECT_TRUE(started.Warnings()[0].contains("gone.cue"));
}

TEST(CdKitStart, LanguageCodesOfTheLocale)
{
  const struct
  {
    const char* locale;
    int code;
  } cases[] = {{"fr_FR", 3}, {"de_AT", 2}, {"it_IT", 5}, {"ja_JP", 8},
               {"es_ES", 4}, {"en_GB", 0}, {"nl_NL", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CdKitLanguageCode(c.locale), c.code) << c.locale;
  // With diagnostics on, French gives 0 instead of 3. No TCdDevice lives in this test, so the
  // switch is put back by hand.
  DiagnosticsSwitches().cd = true;
  EXPECT_EQ(CdKitLanguageCode("fr_FR"), 0);
  DiagnosticsSwitches().cd = false;
}

TEST(CdKitCallbacksTable, ProgressKindsChooseTheirBar)
{
  // A result of -1 means that no bar shows the report. Kind 100 has a bar only when there are
  // three, the last one; kind 1 moves from bar 0 to bar 1 as soon as there are two.
  const struct
  {
    int kind;
    int bars;
    int bar;
  } cases[] = {{1, 1, 0},  {7, 1, 0},   {14, 1, 0}, {100, 1, -1}, {100, 2, -1}, {8, 1, 0}, {1, 2, 1},
               {14, 3, 1}, {100, 3, 2}, {0, 3, 0},  {8, 3, 0},    {15, 2, 0},   {7, 2, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(CdKitProgressBar(c.kind, c.bars), c.bar) << c.kind << " " << c.bars;
  EXPECT_EQ(CdKitStatusKindName(20), "Current speed");
  EXPECT_EQ(CdKitStatusKindName(6), "Current directory (in virtual image)");
  EXPECT_EQ(CdKitStatusKindName(12), "???");
}

TEST(CdKitWideText, RoundTripsEveryPlane)
{
  // The last symbol lies outside the basic plane and takes two UTF-16 units. The text has 14 units
  // but 13 code points, so the wide text has 14 elements with its closing 0.
  const QString text = QString::fromUtf8("Disc \xc3\xa9\xe2\x82\xac \xf0\x9f\x8e\xb5 end");
  const TKitWideText wide = MakeKitWideText(text);
  EXPECT_EQ(wide.back(), 0u);
  EXPECT_EQ(wide.size(), size_t(text.toUcs4().size()) + 1);
  EXPECT_EQ(KitWideTextToString(KitWideTextData(wide)), text);
  EXPECT_EQ(CopyKitWideText(KitWideTextData(wide)), wide);
  EXPECT_EQ(CopyKitWideText(nullptr), TKitWideText{0});
}

// The kit's reports of a task thread reach the receiver, and its signals
// reach the main thread only through the event loop.
TEST_F(CdDeviceFixture, ReportsOfATaskThreadReachTheMainThreadQueued)
{
  TCdrEntry table[kCdrTableSize]{};
  const TCdrEntry recorder =
      EntryNamed(table, ScanCdDevices(table, kCdrTableSize, kScanRecorders), "Sim-CD-R");
  ASSERT_STREQ(recorder.name, "Sim-CD-R");
  // Replaces the blank disc from TCdDevice's constructor with a complete one.
  InsertSimulatedDisc(kSimulatedBlankCdRw | kDevoDiscStatusComplete);
  AcquireCdKitUser();

  TCdProgressRelay relay(1);
  QList<int> bars;
  QList<QThread*> threads;
  // The relay is also the context object and lives in the main thread, so a signal emitted on the
  // task thread is queued and the two lists are touched by one thread only.
  QObject::connect(&relay, &TCdProgressRelay::SignalBar, &relay, [&](int bar, int value) {
    bars << value;
    threads << QThread::currentThread();
  });
  SetCdProgressReceiver(&relay);
  bool erased = false;
  std::thread task([&] {
    TCdCommandResult result;
    TDevoCdr* cdr = TOpenCdr::Open(recorder, nullptr, nullptr, result);
    erased = cdr && tk_erasecd(CdKitAccessWord(), &result, 1, 0, 0, cdr);
  });
  // The task uses locals by reference, and the receiver must stay set until its last report, so
  // the join comes before both the reset and the checks.
  task.join();
  SetCdProgressReceiver(nullptr);
  EXPECT_TRUE(erased);
  EXPECT_TRUE(bars.isEmpty()); // nothing ran on the task thread
  // The relay's getters need no event loop: they already give the last report while the signals
  // still wait.
  EXPECT_EQ(relay.Bar(0), 100);
  EXPECT_EQ(relay.StatusText(0), "Quick erase");
  QCoreApplication::processEvents();
  ASSERT_FALSE(bars.isEmpty());
  EXPECT_EQ(bars.last(), 100);
  for (QThread* thread : threads)
    EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

TEST_F(CdDeviceFixture, TheAbortQueryAsksTheReceiver)
{
  TCdrEntry table[kCdrTableSize]{};
  const TCdrEntry recorder =
      EntryNamed(table, ScanCdDevices(table, kCdrTableSize, kScanRecorders), "Sim-CD-R");
  AcquireCdKitUser();
  TCdCommandResult result;
  TDevoCdr* cdr = TOpenCdr::Open(recorder, nullptr, nullptr, result);
  ASSERT_NE(cdr, nullptr);
  TCdProgressRelay relay(2);
  // Cancelled before the erase begins, so the kit's first question already gets a yes.
  relay.Cancel();
  SetCdProgressReceiver(&relay);
  EXPECT_FALSE(tk_erasecd(CdKitAccessWord(), &result, 0, 1, 0, cdr));
  EXPECT_EQ(result.errorCode, uint32_t(EDevoError::kAborted));
  SetCdProgressReceiver(nullptr);
  // Without a receiver nothing asks to stop, and reports are dropped.
  EXPECT_TRUE(tk_erasecd(CdKitAccessWord(), &result, 0, 1, 0, cdr));
  EXPECT_EQ(relay.Bar(0), 0);
}

TEST(CdProgressRelay, KeepsTheLatestValuesAndTheEnd)
{
  TCdProgressRelay relay(2);
  relay.SetBar(1, 40);
  relay.SetBar(5, 40); // no such bar
  relay.SetStatusText(0, "Writing");
  EXPECT_EQ(relay.Bar(1), 40);
  EXPECT_EQ(relay.StatusText(0), "Writing");
  EXPECT_FALSE(relay.IsFinished());
  relay.Finish("Operation was successful");
  EXPECT_TRUE(relay.IsFinished());
  EXPECT_EQ(relay.FinalText(), "Operation was successful");
  // A second finish replaces the text of the first with an empty one.
  relay.FinishWithoutText();
  EXPECT_EQ(relay.FinalText(), "");
}
