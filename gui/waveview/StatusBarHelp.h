#pragma once

#include <QString>

class QObject;

// The help texts of the audio views' status-bar indicators: rich text, and
// the help of the commands their clicks run, as the main window's command
// registry has it (empty without a registry or command).
QString StatusBarRichText(const QString& text);
QString CommandHelpText(const char* command);
// Runs a command slot of the object by name at once (no registry), taking
// the registry argument or none; false when the object has no such slot.
bool RunCommandSlot(QObject* target, const char* slot);
