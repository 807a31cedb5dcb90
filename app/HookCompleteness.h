#pragma once

// Which hooks of the linked subsystems are still at their neutral answer:
// the self-test of "sonmira -testNoUi" fails on a required hook that nobody
// installed, unless its answering subsystem is known not to be built yet.

#include <QStringList>

struct THookCompleteness
{
  QStringList missing;  // required, neutral and not waiting: a wiring fault
  QStringList waiting;  // required and neutral, the answering subsystem not built yet
  QStringList optional; // neutral, and the neutral answer is a valid configuration
  QStringList staleWaiting; // listed as waiting but installed (or not linked)
};

// waiting: the names of required hooks whose answering subsystem is not built.
THookCompleteness CheckHookCompleteness(const QStringList& waiting);

// Registers the self-test "HookCompleteness" with the list of waiting hooks.
void RegisterHookCompletenessSelfTest(const QStringList& waiting);
