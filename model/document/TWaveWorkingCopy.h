#pragma once
// The hidden copy of a whole audio-file document and its markers that the
// loop tools preview on, kept for one owner (the tool's key); another owner's
// copy replaces it. The document owns it and drops it when it goes.
#include <memory>

class TWave;

class TWaveWorkingCopy
{
public:
  TWaveWorkingCopy();
  ~TWaveWorkingCopy();
  TWaveWorkingCopy(const TWaveWorkingCopy&) = delete;
  TWaveWorkingCopy& operator=(const TWaveWorkingCopy&) = delete;

  TWave* Get() const { return m_copy.get(); }
  int GetOwner() const { return m_owner; }
  void Set(std::unique_ptr<TWave> copy, int owner);
  // Deletes the copy when owner is 0 or the copy's owner.
  void Drop(int owner);

private:
  std::unique_ptr<TWave> m_copy;
  int m_owner = 0;
};
