#pragma once
// The metadata a user stored as the default for new files of a type: the
// explicit default of the type's attribute presets. A process-wide cache
// keeps the answer per file type (an empty blob too, so a missing default is
// looked up once); storing a new default empties it. Any thread: the cache
// is guarded by its own lock.
#include <QByteArray>
#include <QString>

class TAudioFileFormatConfig;

// The folder of the attribute presets of a file type ("mp3" files share
// those of "wav"), relative to the settings root.
QString AttributesPresetFolder(int fileType);
QByteArray GetDefaultMetaData(const TAudioFileFormatConfig& preset);
void EmptyDefaultMetaDataCache();
