/*
 * Turns the parts of a Qt key event into the character, virtual key and modifier bits a plug-in
 * view expects. Character and modifiers are filled for every key; the virtual key comes from the
 * first step that matches: digits, F1 to F12, the table, then the fallback.
 */
#include "engine/plugins/qbx3/QbxKeyTranslation.h"

namespace {

struct TKeyCode
{
  int qtKey;
  std::int16_t code;
};

// The standard's virtual key codes of the keys that have one.
constexpr TKeyCode kKeyCodes[] = {
    {Qt::Key_Space, 7},          {Qt::Key_Escape, 6},     {Qt::Key_Asterisk, 34},  {Qt::Key_Tab, 2},
    {Qt::Key_Plus, 35},          {Qt::Key_Return, 4},     {Qt::Key_Minus, 37},     {Qt::Key_Enter, 19},
    {Qt::Key_Period, 38},        {Qt::Key_Insert, 21},    {Qt::Key_Slash, 39},     {Qt::Key_Delete, 22},
    {Qt::Key_Pause, 5},          {Qt::Key_Print, 18},     {Qt::Key_Equal, 57},     {Qt::Key_Clear, 3},
    {Qt::Key_Home, 10},          {Qt::Key_End, 9},        {Qt::Key_Left, 11},      {Qt::Key_Up, 12},
    {Qt::Key_Right, 13},         {Qt::Key_Down, 14},      {Qt::Key_PageUp, 15},    {Qt::Key_PageDown, 16},
    {Qt::Key_Shift, 54},         {Qt::Key_Control, 55},   {Qt::Key_Alt, 56},       {Qt::Key_NumLock, 52},
    {Qt::Key_ScrollLock, 53},    {Qt::Key_Menu, 58},      {Qt::Key_Help, 23},      {Qt::Key_Back, 1},
    {Qt::Key_VolumeDown, 64},    {Qt::Key_VolumeUp, 63},  {Qt::Key_MediaPlay, 59}, {Qt::Key_MediaStop, 60},
    {Qt::Key_MediaPrevious, 61}, {Qt::Key_MediaNext, 62}, {Qt::Key_Select, 17},
};

} // namespace

TQbxKey TranslateQbxKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
  TQbxKey key;
  key.character = text.isEmpty() ? 0 : text.at(0).unicode();
  if (modifiers & Qt::ShiftModifier)
    key.modifiers |= 1;
  if (modifiers & Qt::AltModifier)
    key.modifiers |= 2;
  // On macOS Qt by default reports the Command key as ControlModifier and the Control key as
  // MetaModifier.
  if (modifiers & Qt::ControlModifier)
    key.modifiers |= 4;
  if (modifiers & Qt::MetaModifier)
    key.modifiers |= 8;
  // Qt gives both rows of digits the same key values, and only the keypad modifier tells them
  // apart: 5 on the keypad gives 29, on the main row 53.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    const int digit = qtKey - Qt::Key_0;
    key.virtualKey = static_cast<std::int16_t>((modifiers & Qt::KeypadModifier) ? 24 + digit : 48 + digit);
    return key;
  }
  // F1 gives 40 and F12 gives 51, just below the 52 of NumLock in the table.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
    key.virtualKey = static_cast<std::int16_t>(40 + (qtKey - Qt::Key_F1));
    return key;
  }
  for (const TKeyCode& known : kKeyCodes) {
    if (known.qtKey == qtKey) {
      key.virtualKey = known.code;
      return key;
    }
  }
  // Qt's special keys start at 0x01000000, so the mask is what fits them into the 16-bit field.
  key.virtualKey = qtKey >= 90 ? static_cast<std::int16_t>(qtKey & 0xFFFF) : 0;
  return key;
}
