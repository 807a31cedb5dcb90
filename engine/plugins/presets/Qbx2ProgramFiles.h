#pragma once

#include "engine/plugins/presets/FxFiles.h"
#include "foundation/core/TResult.h"

#include <QString>
#include <QStringList>

#include <mutex>

class QIODevice;
struct AEffect;

// Program and bank files read into and written from a running version 2
// plug-in. Every call into the plug-in is made holding the instance's lock,
// which the callers pass in; nothing here shows a dialog or a message: the
// failures come back as the user's texts.
namespace Qbx2ProgramFiles {

// The name of program i: opcode 29, or, when the plug-in cannot answer it,
// program i selected and its current name asked (opcode 5).
QString ProgramName(AEffect* effect, int index);
// The same for the current program (opcode 5 alone when it has no index).
QString CurrentProgramName(AEffect* effect);
// Gives the plug-in the name of its current program, cut to 24 bytes of
// the local 8-bit code.
void SetCurrentProgramName(AEffect* effect, const QString& name);
// A text the plug-in fills in (effect name 45, vendor 47, product 48).
QString EffectText(AEffect* effect, int opcode);

// The plug-in's current program as a program file holds it, and its whole
// bank; the lock is held while the plug-in is asked.
FxFiles::TFxProgram CaptureProgram(AEffect* effect, std::recursive_mutex& lock);
FxFiles::TFxBank CaptureBank(AEffect* effect, std::recursive_mutex& lock);

// Reads one program record at the device's position and applies it to the
// current program, storing its name at the index of the name list (when the
// index lies inside it). A record that is not whole or not for this plug-in
// ("Invalid file! It is of the wrong type or it is damaged.") is refused
// before anything is applied.
TStatus ReadFxProgram(QIODevice& device, AEffect* effect, QStringList* names, int programIndex,
                      std::recursive_mutex& lock);
// Reads a bank and applies it; the plug-in is left on the program it was on.
// A damaged bank, or one of another plug-in or plug-in version, is refused
// whole; a record of another plug-in inside it is skipped with a warning.
TStatus ReadFxBank(QIODevice& device, AEffect* effect, QStringList* names, std::recursive_mutex& lock);
// Write the current program, or every program, at the device's position.
TStatus WriteFxProgram(QIODevice& device, AEffect* effect, std::recursive_mutex& lock);
TStatus WriteFxBank(QIODevice& device, AEffect* effect, std::recursive_mutex& lock);

// Whole files. Reading: "Error: this QBX effect file is not valid for this
// plug-in!" when the file cannot be opened or is refused. Writing goes to a
// temporary file renamed over the target, so a failed save leaves the old
// file as it was: "Error: the effect could not be saved." / "Error: the bank
// could not be saved.".
TStatus LoadProgramFile(const QString& fileName, AEffect* effect, QStringList* names,
                        std::recursive_mutex& lock);
TStatus LoadBankFile(const QString& fileName, AEffect* effect, QStringList* names,
                     std::recursive_mutex& lock);
TStatus SaveProgramFile(const QString& fileName, AEffect* effect, std::recursive_mutex& lock);
TStatus SaveBankFile(const QString& fileName, AEffect* effect, std::recursive_mutex& lock);

// "<active root>/Presets/Plugins/Default QBX Banks/<plug-in file title>_def.fxb".
QString DefaultBankFileName(const QString& pluginFile);
// True when the default bank was read. A missing bank is an error
// ("No default bank could be found!" and the path) only with reportMissing.
TResult<bool> LoadDefaultBank(const QString& pluginFile, AEffect* effect, QStringList* names,
                              bool reportMissing, std::recursive_mutex& lock);
TStatus SaveDefaultBank(const QString& pluginFile, AEffect* effect, std::recursive_mutex& lock);

// Where the program and bank dialogs of the plug-in start: its user preset
// folder by vendor and name; the documents folder without a plug-in.
QString DefaultQbx2PresetFolder(AEffect* effect, const QString& pluginFile);

} // namespace Qbx2ProgramFiles
