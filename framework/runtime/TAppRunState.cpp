#include "framework/runtime/TAppRunState.h"

#include <atomic>

namespace {

std::atomic<bool> s_hasGui{true};
std::atomic<bool> s_windowApplication{false};
std::atomic<bool> s_irreversiblyQuitting{false};
std::atomic<EAppPhase> s_phase{EAppPhase::kRunning};
std::atomic<bool> s_applicationGone{false};
std::atomic<bool> s_restoringLayout{false};
std::atomic<bool> s_savingSelection{false};
std::atomic<quintptr (*)()> s_mainWindowNativeId{nullptr};

} // namespace

bool TAppRunState::HasGui()
{
  return s_hasGui;
}

void TAppRunState::SetHasGui(bool hasGui)
{
  s_hasGui = hasGui;
}

bool TAppRunState::HasWindowApplication()
{
  return s_windowApplication;
}

void TAppRunState::SetWindowApplication(bool exists)
{
  s_windowApplication = exists;
}

bool TAppRunState::IsIrreversiblyQuitting()
{
  return s_irreversiblyQuitting;
}

void TAppRunState::SetIrreversiblyQuitting()
{
  s_irreversiblyQuitting = true;
}

EAppPhase TAppRunState::Phase()
{
  const EAppPhase phase = s_phase;
  if (phase == EAppPhase::kRunning && IsIrreversiblyQuitting())
    return EAppPhase::kQuitting;
  return phase;
}

void TAppRunState::SetPhase(EAppPhase phase)
{
  s_phase = phase;
}

bool TAppRunState::IsQuitting()
{
  return s_applicationGone || Phase() >= EAppPhase::kQuitting;
}

bool TAppRunState::IsShuttingDown()
{
  return s_applicationGone || Phase() >= EAppPhase::kShuttingDown;
}

bool TAppRunState::IsLateShutdown()
{
  return s_applicationGone || Phase() >= EAppPhase::kLateShutdown;
}

void TAppRunState::SetApplicationGone(bool gone)
{
  s_applicationGone = gone;
}

bool TAppRunState::IsRestoringWindowLayout()
{
  return s_restoringLayout;
}

bool TAppRunState::SetRestoringWindowLayout(bool restoring)
{
  return s_restoringLayout.exchange(restoring);
}

bool TAppRunState::IsSavingSelection()
{
  return s_savingSelection;
}

void TAppRunState::SetSavingSelection(bool on)
{
  s_savingSelection = on;
}

quintptr TAppRunState::MainWindowNativeId()
{
  quintptr (*source)() = s_mainWindowNativeId;
  return source ? source() : 0;
}

void TAppRunState::SetMainWindowNativeIdSource(quintptr (*source)())
{
  s_mainWindowNativeId = source;
}
