#pragma once

#include <QString>
#include <Qt>

#include <cstdint>

// A key as a plug-in's editor view of version 3 receives it.
struct TQbxKey
{
  char16_t character = 0;      // first UTF-16 unit of the event's text
  std::int16_t virtualKey = 0; // the standard's virtual key code, or 0
  std::int16_t modifiers = 0;  // 1 shift, 2 alt, 4 control (command), 8 meta
};

// Translates a Qt key event's key, modifiers and text. A key without a code
// of its own gives its low 16 bits when it is 90 or more, else 0.
TQbxKey TranslateQbxKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
