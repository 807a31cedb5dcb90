#pragma once
// What the add-folder dialog of a task list remembers, one record for the
// application, kept in the settings group "BatchTasks".
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TBatchTasksSettings
{
  QString addFolder;             // "addFolder": the folder last chosen
  bool subFolders = false;       // "subFolders": the files of its sub-folders too
  QString extension = "wav";     // "ext2": the extension chosen
  QString mask;                  // "mask": the file-name mask, empty for the extension's files
  int previewSeconds = 10;       // "PreviewTimeAsSec": kept, no preview reads it
  bool autoClosePreview = false; // "AutoClosePreview": kept, no preview reads it

  // The mask the folder's files are found with: the typed one, else every
  // file of the extension.
  QString EffectiveMask() const;
};

TBatchTasksSettings& BatchTasksSettings();

// Missing keys read as their defaults.
void ReadBatchTasksSettings(TTaggedInputStream& stream, TBatchTasksSettings& settings);
void WriteBatchTasksSettings(TTaggedOutputStream& stream, const TBatchTasksSettings& settings);
