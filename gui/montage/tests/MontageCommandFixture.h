#pragma once

// The montage commands as the main window runs them: the program's command
// tables, a registry with the montage's commands whose receiver is the
// view's (TView::CommandReceiver), and a view of a montage with two tracks.

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/commands/MontageCommandTables.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/montage/tests/MontageFixtures.h"

#include <gtest/gtest.h>

struct TCommandState
{
  bool enabled = false;
  bool checked = false;
  bool operator==(const TCommandState& other) const
  {
    return enabled == other.enabled && checked == other.checked;
  }
};

inline std::ostream& operator<<(std::ostream& out, const TCommandState& state)
{
  return out << (state.enabled ? "enabled" : "disabled") << (state.checked ? ", checked" : "");
}

class MontageCommands : public ::testing::Test
{
protected:
  void SetUp() override
  {
    RegisterShellActionSeeds();
    RegisterShellMenuSeeds();
    f.AddTracks(2);
    view = ShowView(f.montage);
    registry.SetTargetLookup([this](const TAction& action, const QVariant&) -> QObject* {
      return view ? view->CommandReceiver(action.Key()) : nullptr;
    });
    RegisterMontageActions(registry);
  }
  void TearDown() override { view.reset(); }

  // The state the command's slot reports now.
  TCommandState State(const QByteArray& key)
  {
    TAction* action = registry.CreateAction(key);
    registry.UpdateAction(key);
    return {action->isEnabled(), action->isChecked()};
  }
  // Runs the command as a menu or key does (a disabled command does nothing).
  void Run(const QByteArray& key)
  {
    registry.CreateAction(key);
    registry.TriggerAction(key);
  }
  // Puts the cursor on the track and makes the clip there the focused one.
  void FocusAt(frame_t position, int track)
  {
    f.montage.SetFocusedTrack(track);
    f.montage.SetCursor(position, false, true);
    (void)f.montage.GetFocusedClip(true);
  }

  TMontageFixture f;
  std::unique_ptr<TMontageView> view;
  TActionRegistry registry{QStringLiteral("MontageTest")};
};
