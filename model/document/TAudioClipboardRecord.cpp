/*
 * Creates the program's one record when it is first asked for.
 */
#include "model/document/TAudioClipboardRecord.h"

TAudioClipboardRecord& TAudioClipboardRecord::Instance()
{
  static TAudioClipboardRecord record;
  return record;
}
