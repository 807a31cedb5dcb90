#pragma once

#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// The files the program keeps about an audio file away from it, when the
// audio files preferences ask for an independent folder.
enum class ECentralFolder
{
  kViewSettings, // the companion files of the view settings
  kPeakFiles,
};

// The folder the user chose for the kind in the folder preferences; empty
// when none is chosen (then the mementos folder of the cache serves).
QString ChosenCentralFolder(ECentralFolder kind);
// Chooses the folder (empty: back to the default). A folder that is not
// absolute is not taken: it would move with the working directory.
void ChooseCentralFolder(ECentralFolder kind, const QString& folder);
// The folder in use for the kind, with a slash.
QString CentralFolder(ECentralFolder kind);
// The folder in use for the files that belong to one folder of the user:
// one sub-folder per folder, named as in the mementos folder.
QString CentralFolderFor(ECentralFolder kind, const QString& folder);

// The settings group "Folders".
void ReadFolderPreferences(TTaggedInputStream& in);
void WriteFolderPreferences(TTaggedOutputStream& out);
