#pragma once
// The recent formats: one format preset per place of use ("Record",
// "BatchConvert", "CdReader", and the contexts that callers of the format
// dialog pass), most recent first, so that each place proposes the format
// last used there. Each type and format combination holds at most one entry.
//
// Stored form: "Presets/AudioFileFormat/Recents.dat" under the settings
// root, a tagged stream named "AudioFileFormatConfig": the section "cfg"
// (only when the list is not empty) with "cnt" (int32) and one section "itm"
// per entry, index i, written by the format preset. The file is read at
// start and written at exit only when an entry was added. Main thread only.
#include <QByteArray>
#include <QString>

class TAudioFileFormatConfig;
class TSamplePattern;

// The entry for the context: with a format (not 0) one of that format (and
// of the type, when given), preferring the context's own; without one the
// context's own or the first. None when the list has no such entry, unless
// create is set: then a preset of the source pattern (a default preset
// without one) is added for the context. With a source the answer is
// conformed to it. The answer is the list's entry itself.
TAudioFileFormatConfig* FindRecentFormat(const QByteArray& context, int type, int format,
                                         const TSamplePattern* source, bool create);
// Puts a copy of the preset for the context at the front, replacing the
// entry of the same type and format (of whatever context); answers it.
TAudioFileFormatConfig* AddRecentFormat(const QByteArray& context, const TAudioFileFormatConfig& preset);

// The list's file, and the start and exit steps of the setting. Loading a
// missing or foreign file leaves the list as it was; saving writes only a
// changed list, ignores failures, and empties the list in every case.
QString RecentFormatsFileName();
void LoadRecentFormats(const QString& fileName);
void SaveRecentFormats(const QString& fileName);

int RecentFormatCount();
const TAudioFileFormatConfig* RecentFormatAt(int index);
bool RecentFormatsChanged();
// Empties the list and forgets the changes (tests).
void ResetRecentFormats();
// Registers the reading of the remembered formats at start and their saving
// at the end ("AudioFileFormat") with the global objects' procedures; called
// by the program's wiring, once.
void RegisterRecentFormats();
