#pragma once

#include <QByteArray>

class TActionRegistry;

// Whether the tool window is meant for the document kind (or for "Common").
bool ToolWindowApplies(const QByteArray& name, const QByteArray& kind);

// The body of every tool-window command. As a state query the command is
// enabled exactly when the window is meant for the active document kind (or
// for "Common"); executed, it closes a window that is in view (or floating
// behind others, or docked behind others when closeDockedBehind is set) and
// reveals it otherwise.
void ToggleToolWindow(const TActionRegistry* registry, const QByteArray& name, const QByteArray& activeKind,
                      bool closeDockedBehind);
