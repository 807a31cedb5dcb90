#pragma once

#include "foundation/base/objects/CmObject.h"

class FMessage;

// One queue entry of the messenger. It holds the message's reference that
// the poster handed over; the receiver is not referenced, so a receiver
// cancels its messages before it goes away.
class FPostedMessage : public CmObject
{
  FOBJECT_CLASS(FPostedMessage, CmObject)

public:
  FPostedMessage(FMessage* message, FUnknown* receiver, std::int32_t delay)
      : m_message(message), m_receiver(receiver), m_delay(delay)
  {
  }
  ~FPostedMessage() override;

  FMessage* message() const { return m_message; }
  FUnknown* receiver() const { return m_receiver; }
  std::int32_t delay() const { return m_delay; }
  void countDown() { --m_delay; }
  bool matches(FUnknown* receiver, const char* id) const;

private:
  FMessage* m_message;
  FUnknown* m_receiver;
  std::int32_t m_delay;
};
