#pragma once
// The subfolder of a multi-format output is user text joined to the
// destination folder: it must stay a relative path inside that folder.
#include <QString>

// The subfolder in the program's form (forward slashes, no empty or "."
// parts, invalid characters replaced); empty when the text is empty, names
// an absolute path or climbs out of the destination with "..".
QString SafeMultiFormatSubfolder(const QString& text);
// Whether the text is acceptable as a subfolder (empty text is).
bool IsSafeMultiFormatSubfolder(const QString& text);
