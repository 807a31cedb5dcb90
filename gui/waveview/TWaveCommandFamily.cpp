/*
 * Forwards to the control on each call and caches nothing, so commands follow a later attachment.
 */
#include "gui/waveview/TWaveCommandFamily.h"

#include "gui/waveview/TWaveControl.h"

TWaveCommandFamily::TWaveCommandFamily(TWaveControl& control) : m_control(control) {}

TWave* TWaveCommandFamily::Document() const
{
  return m_control.GetDocument();
}

TWaveView* TWaveCommandFamily::View() const
{
  return m_control.GetView();
}

TWaveScene* TWaveCommandFamily::Scene() const
{
  return m_control.GetScene();
}
