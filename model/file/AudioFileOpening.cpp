/*
 * Holds the program's single notices object, created when Instance() is first called.
 */
#include "model/file/AudioFileOpening.h"

TAudioFileOpeningNotices& TAudioFileOpeningNotices::Instance()
{
  static TAudioFileOpeningNotices notices;
  return notices;
}
