/*
 * Answers which modifier keys are held, from the platform's live key state or from an override
 * shared by the whole process.
 */
#include "gui/appkit/KeyboardState.h"

#include <QGuiApplication>

namespace {

bool g_overridden = false;
Qt::KeyboardModifiers g_override;

// Other flags, such as the keypad's, are masked out, or the "only" queries, which compare for
// equality, would fail beside them.
constexpr Qt::KeyboardModifiers kRelevant =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

Qt::KeyboardModifiers TrueKeyboardModifiers()
{
  if (g_overridden)
    return g_override;
  return QGuiApplication::queryKeyboardModifiers() & kRelevant;
}

bool IsShiftPressed()
{
  return TrueKeyboardModifiers() & Qt::ShiftModifier;
}

bool IsShiftPressedOnly()
{
  return TrueKeyboardModifiers() == Qt::ShiftModifier;
}

bool IsControlPressed()
{
  return TrueKeyboardModifiers() & Qt::ControlModifier;
}

bool IsControlPressedOnly()
{
  return TrueKeyboardModifiers() == Qt::ControlModifier;
}

bool IsAltPressed()
{
  return TrueKeyboardModifiers() & Qt::AltModifier;
}

// Keeps the state it replaces, so nested scopes must end in reverse order.
TScopedKeyboardModifiers::TScopedKeyboardModifiers(Qt::KeyboardModifiers modifiers)
    : m_hadOverride(g_overridden), m_previous(g_override)
{
  g_overridden = true;
  g_override = modifiers;
}

TScopedKeyboardModifiers::~TScopedKeyboardModifiers()
{
  g_overridden = m_hadOverride;
  g_override = m_previous;
}
