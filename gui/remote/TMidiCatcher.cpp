/*
 * Collects incoming MIDI events into a short list and restarts a single-shot timer on each, so
 * MessagesReceived fires once the input falls silent; the list stays until Forget is called.
 */
#include "gui/remote/TMidiCatcher.h"

#include "engine/remote/MidiPorts.h"

TMidiCatcher::TMidiCatcher(QWidget* parent) : QLineEdit(parent)
{
  setReadOnly(true);
  m_quiet.setSingleShot(true);
  m_quiet.setInterval(kQuietMs);
  connect(&m_quiet, &QTimer::timeout, this, &TMidiCatcher::MessagesReceived);
}

void TMidiCatcher::Listen(TMidiInputHandler* input)
{
  if (input)
    input->SetTarget(this, EMidiInputMode::kEverything);
}

void TMidiCatcher::StopListening(TMidiInputHandler* input)
{
  if (input)
    input->RemoveTarget(this);
  // A burst cut short here must not be reported after listening has ended.
  m_quiet.stop();
}

bool TMidiCatcher::event(QEvent* event)
{
  if (event->type() != TMidiEvent::Type())
    return QLineEdit::event(event);
  // A move is read from its last few messages; older ones only cost memory.
  if (m_messages.size() >= size_t(kKeptMessages))
    m_messages.erase(m_messages.begin());
  m_messages.push_back(static_cast<TMidiEvent*>(event)->Word());
  m_quiet.start();
  return true;
}
