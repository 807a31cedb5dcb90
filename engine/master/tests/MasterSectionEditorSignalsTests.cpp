/*
 * Records the editor signals of a real master section as short text lines and compares them, order
 * included, with the sequence each case expects. One test swaps in stub plug-in windows and goes
 * through both editor layouts, each with the editor shown and hidden. The other connects a log
 * from inside the announcement of a new master section, so the log is listening before the first
 * plug-in goes in. A log hears just the section it was built on, so each new section needs a new
 * log.
 */
#include "engine/master/IMasterSectionWindows.h"
#include "engine/master/TMasterSectionSignaler.h"
#include "engine/master/tests/MasterSectionFixture.h"

#include <QStringList>

namespace {

// Plug-in windows that have an editor window for every plug-in, in the
// layout a case asks for.
class TWindowsWithEditors : public IMasterSectionWindows
{
public:
  EMasterEditorLayout EditorLayout() const override { return layout; }
  bool HasEditorWindow(const TPlugin*) const override { return true; }
  // Public so that a case can switch the layout while the same object stays installed as the hook.
  EMasterEditorLayout layout = EMasterEditorLayout::kWindowPerPlugin;
};

// Writes down what a master section tells the editor windows, in order.
class TEditorSignalLog
{
public:
  // The lambdas run inside the emitting call, so the lines can be compared right after
  // InsertPlugin without a Pump.
  explicit TEditorSignalLog(TMasterSection& master)
  {
    QObject::connect(&master, &TMasterSection::SignalShowEditor, &m_context,
                     [this](TPlugin*, slotIndex_t slot, bool show) {
                       lines << QStringLiteral("show %1 %2").arg(slot).arg(show ? "on" : "off");
                     });
    QObject::connect(
        &master, &TMasterSection::SignalPlaceEditor, &m_context,
        [this](TPlugin*, const QByteArray& geometry, bool shaded) {
          // A shaded placement of geometry "G" becomes "place G shaded"; an unshaded one ends
          // after the geometry.
          lines << QStringLiteral("place %1%2").arg(QString::fromLatin1(geometry), shaded ? " shaded" : "");
        });
    QObject::connect(&master, &TMasterSection::SignalTitleEditor, &m_context,
                     [this](TPlugin*, slotIndex_t slot) { lines << QStringLiteral("title %1").arg(slot); });
  }
  QStringList lines;

private:
  // Receiver of the three connections. It is declared after lines and so destroyed first, which
  // cuts the connections before the list they write to goes away.
  QObject m_context;
};

} // namespace

using MasterSectionEditorSignals = MasterSectionFixture;

TEST_F(MasterSectionEditorSignals, AnInsertShowsTheEditorBeforeItsPlacementAndTitle)
{
  const TPluginRef gain = RegisterGain(QStringLiteral("Gain"), 0.5f);
  const struct
  {
    EMasterEditorLayout layout;
    bool showUi;
    QStringList expected;
  } cases[] = {
      {EMasterEditorLayout::kWindowPerPlugin, true, {"show 2 on", "place G shaded", "title 2", "show 2 on"}},
      // Each plug-in gets its window when it goes in, hidden.
      {EMasterEditorLayout::kWindowPerPlugin, false, {"show 2 off", "place G shaded", "title 2"}},
      {EMasterEditorLayout::kChainWindow, true, {"show 2 on", "place G shaded", "title 2", "show 2 on"}},
      // The chain window makes an editor only to show it.
      {EMasterEditorLayout::kChainWindow, false, {"place G shaded", "title 2"}},
  };
  TWindowsWithEditors windows;
  // Declared after windows, so it is destroyed while the object the hook points to still exists.
  TScopedHook scoped(g_masterSectionWindows, &windows);
  for (const auto& c : cases) {
    windows.layout = c.layout;
    // Empties the slot before the log connects, so signals of the removal stay out of the compared
    // lines.
    master->RemovePlugin(2);
    TEditorSignalLog log(*master);
    ASSERT_TRUE(master->InsertPlugin(2, gain, nullptr, "G", 0, c.showUi, true, false, false, true, false));
    EXPECT_EQ(log.lines, c.expected) << int(c.layout) << " shown " << c.showUi;
  }
}

TEST_F(MasterSectionEditorSignals, EveryMasterSectionMadeIsAnnouncedBeforeItTakesPlugins)
{
  const TPluginRef gain = RegisterGain(QStringLiteral("Gain"), 0.5f);
  // The signaler does not belong to this test; destroying the context drops the handler, which
  // refers to the local log.
  QObject context;
  std::unique_ptr<TEditorSignalLog> log;
  QObject::connect(&TMasterSectionSignaler::Instance(), &TMasterSectionSignaler::SignalMasterSectionMade,
                   &context, [&](TMasterSection* made) {
                     EXPECT_EQ(made->SlotAt(0), nullptr);
                     log = std::make_unique<TEditorSignalLog>(*made);
                   });
  for (int round = 0; round < 2; ++round) {
    // The fixture's own section was made before the handler was connected, so it has to go first.
    // The second round shows that a later section is announced too.
    ShutdownMasterSection();
    // Without this, the log of round 0 would satisfy the check for a log in round 1.
    log.reset();
    ASSERT_TRUE(CreateMasterSection());
    // The fixture's pointer still refers to the section that was just shut down.
    master = TMasterSection::Global();
    Pump();
    ASSERT_TRUE(log) << "round " << round;
    ASSERT_TRUE(master->InsertPlugin(0, gain, nullptr, {}, 0, true, true, false, false, false, false));
    // The insert passed an empty geometry, so no "place" line stands between the first show and
    // the title.
    EXPECT_EQ(log->lines, (QStringList{"show 0 on", "title 0", "show 0 on"})) << "round " << round;
  }
}
