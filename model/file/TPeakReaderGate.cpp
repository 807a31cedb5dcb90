/*
 * Counts the readers inside under one mutex and stamps each ticket with a generation. Close raises
 * the generation, so older tickets fail Enter, then sleeps until the last Leave wakes it.
 */
#include "model/file/TPeakReaderGate.h"

#include <condition_variable>
#include <mutex>

// Shared with the tickets, which may outlive the gate's owner.
struct TPeakReaderGate::TState
{
  std::mutex lock;
  std::condition_variable left;
  int inside = 0;
  uint64_t generation = 0;
};

TPeakReaderGate::TTicket::TTicket(std::shared_ptr<TState> state, uint64_t generation)
    : m_state(std::move(state)), m_generation(generation)
{
}

bool TPeakReaderGate::TTicket::Enter() const
{
  // A default-constructed ticket has no state and admits no one.
  if (!m_state)
    return false;
  std::lock_guard<std::mutex> hold(m_state->lock);
  // A ticket taken at generation 0 fails once Close has made it 1.
  if (m_state->generation != m_generation)
    return false;
  ++m_state->inside;
  return true;
}

void TPeakReaderGate::TTicket::Leave() const
{
  std::lock_guard<std::mutex> hold(m_state->lock);
  if (--m_state->inside == 0)
    m_state->left.notify_all();
}

TPeakReaderGate::TPeakReaderGate() : m_state(std::make_shared<TState>()) {}

TPeakReaderGate::~TPeakReaderGate()
{
  Close();
}

TPeakReaderGate::TTicket TPeakReaderGate::Ticket() const
{
  std::lock_guard<std::mutex> hold(m_state->lock);
  return TTicket(m_state, m_state->generation);
}

void TPeakReaderGate::Close()
{
  std::unique_lock<std::mutex> hold(m_state->lock);
  ++m_state->generation;
  // Waiting releases the mutex; otherwise Leave could never lower the count.
  m_state->left.wait(hold, [this] { return m_state->inside == 0; });
}
