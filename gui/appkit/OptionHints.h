#pragma once

#include <QString>

class QAction;

// The short hint that tells the user a command has switched an option: the
// command's text, the new state and the command's shortcut, shown as a tool
// tip where the mouse is. Answers the text shown (empty without a command).
QString ShowHintAboutToggledOptionWithShortcut(const QAction* action, bool on);
// A setting's new value (rich text) as the same passing hint, which takes
// neither the focus nor the keys from the window.
void ShowSettingHint(const QString& text);
