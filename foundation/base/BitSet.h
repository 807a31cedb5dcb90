#pragma once

#include <cstdint>
#include <memory>

// A resizable set of bits; bit i lives in word i / 32 under the mask
// 1 << (i mod 32).
class BitSet
{
public:
  explicit BitSet(std::int32_t bits = 0);
  BitSet(const BitSet&) = delete;
  BitSet& operator=(const BitSet&) = delete;
  virtual ~BitSet();
  // Called for every bit that a shrinking resize clears; does nothing here.
  virtual void bitCleared(std::int32_t index) {}

  void resize(std::int32_t bits);
  void setBit(std::int32_t index, bool value = true);
  bool testBit(std::int32_t index) const;

  std::int32_t bitCount() const { return m_bitCount; }
  std::int32_t wordCount() const { return m_wordCount; }

private:
  std::int32_t m_bitCount = 0;
  std::int32_t m_wordCount = 0;
  std::unique_ptr<std::uint32_t[]> m_words;
};

// A set of the ids first .. first + count - 1.
class IDSet : public BitSet
{
public:
  IDSet(std::int32_t firstId, std::int32_t idCount);

  // Ids outside the range are ignored (and never contained).
  void add(std::int32_t id) { setBit(id - m_firstId, true); }
  void remove(std::int32_t id) { setBit(id - m_firstId, false); }
  bool contains(std::int32_t id) const { return testBit(id - m_firstId); }

  std::int32_t firstId() const { return m_firstId; }
  std::int32_t idCount() const { return m_idCount; }

private:
  std::int32_t m_firstId;
  std::int32_t m_idCount;
};
