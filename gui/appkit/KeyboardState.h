#pragma once

#include <Qt>

// The modifier keys held right now, as the views ask while they handle
// mouse and wheel input. Tests set the state with TScopedKeyboardModifiers.
Qt::KeyboardModifiers TrueKeyboardModifiers();
bool IsShiftPressed();
bool IsShiftPressedOnly();
bool IsControlPressed();
bool IsControlPressedOnly();
bool IsAltPressed();

// Makes the queries above answer the given modifiers while it lives.
class TScopedKeyboardModifiers
{
public:
  explicit TScopedKeyboardModifiers(Qt::KeyboardModifiers modifiers);
  ~TScopedKeyboardModifiers();
  TScopedKeyboardModifiers(const TScopedKeyboardModifiers&) = delete;
  TScopedKeyboardModifiers& operator=(const TScopedKeyboardModifiers&) = delete;

private:
  bool m_hadOverride;
  Qt::KeyboardModifiers m_previous;
};
