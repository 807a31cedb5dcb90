#pragma once
// Lets readers on other threads use data that its owner, on its own
// thread, may let go of at any time. A ticket is taken on the owner's
// thread while the data is there; the reader enters with it when it starts
// and leaves after its last read. Once the owner has let go (Close), a
// ticket taken before admits no one, so a reader still waiting for a thread
// never holds the owner up: Close waits only for the readers inside.
#include <cstdint>
#include <memory>

class TPeakReaderGate
{
public:
  struct TState;

  class TTicket
  {
  public:
    TTicket() = default;
    TTicket(std::shared_ptr<TState> state, uint64_t generation);
    // On the reader's thread: false, and nothing to read, when the data
    // the ticket was taken for is gone.
    [[nodiscard]] bool Enter() const;
    // After the last read; only where Enter answered true.
    void Leave() const;

  private:
    std::shared_ptr<TState> m_state;
    uint64_t m_generation = 0;
  };

  TPeakReaderGate();
  ~TPeakReaderGate();
  TPeakReaderGate(const TPeakReaderGate&) = delete;
  TPeakReaderGate& operator=(const TPeakReaderGate&) = delete;

  TTicket Ticket() const;
  // Before the owner lets go of the data: waits for the readers inside;
  // every ticket taken so far admits no one after it.
  void Close();

private:
  std::shared_ptr<TState> m_state;
};
