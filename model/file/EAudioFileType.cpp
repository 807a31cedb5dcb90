#include "model/file/EAudioFileType.h"

QByteArray BuiltInDefaultExtension(int formatId)
{
  // Indexed by format id 1 to 17; the type table of the registry agrees.
  static const char* const kExtensions[17] = {"raw", "raw", "wav", "aiff", "au", "",     "", "",    "",
                                              "",    "avi", "",    "",     "",   "ulaw", "", "alaw"};
  if (formatId < 1 || formatId > 17)
    return {};
  return QByteArray(kExtensions[formatId - 1]);
}
