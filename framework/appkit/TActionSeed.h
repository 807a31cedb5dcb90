#pragma once

#include <QtGlobal>

// One row of a static command table; a null key ends the table. The tables
// are data of every layer that has commands; the windows make their
// commands (TAction) from them.
struct TActionSeed
{
  const char* key;
  const char* secondKey;
  qint32 options;  // receiver context; the low 8 bits are ignored
  qint32 category; // command group of the shortcut editor
  qint32 id;       // sub-group, -1 when none
  const char* text;
  const char* shortText;
  const char* toolTip;
  const char* reserved;
  const char* whatsThis;
  const char* icon; // icon base name; the lookup adds the size
  int shortcut;     // Qt key code with modifier bits, 0 when none
  int secondShortcut;
  qint32 flags;
};
