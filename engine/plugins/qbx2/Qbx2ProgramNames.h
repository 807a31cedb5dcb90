#pragma once

#include <QString>

struct AEffect;

// The program names of a version 2 effect. Names are read into zeroed
// buffers far longer than any program name and cut at their end, so an
// effect that writes too long a text cannot run past them.

// With a negative index the current program's name; otherwise program
// `index`, and the current program's name when the effect cannot name it.
QString GetQbx2ProgramName(AEffect* effect, int index);
// The name in local 8-bit text, cut to 24 bytes.
void SetQbx2ProgramName(AEffect* effect, const QString& name);
// Whether the effect named program `index`; `name` gets what it wrote.
bool GetQbx2ProgramNameAt(AEffect* effect, int index, QString& name);
