#pragma once

#include <QMetaType>

// What a file chosen in a file browser or selector is for.
enum EFileAction
{
  kFileActionOpen = 0,
  kFileActionImport = 1,
  kFileActionSave = 2,
  kFileActionSaveWithBrowserButton = 3, // saved through the browser's own Save button
  kFileActionExport = 4,
};

// Files are read (opened or imported).
inline bool IsInputContext(int action)
{
  return action == kFileActionOpen || action == kFileActionImport;
}

// Files are written (saved or exported).
inline bool IsOutputContext(int action)
{
  return action == kFileActionSave || action == kFileActionSaveWithBrowserButton ||
         action == kFileActionExport;
}

// Travels in queued signals (a file browser's wanted files).
Q_DECLARE_METATYPE(EFileAction)
