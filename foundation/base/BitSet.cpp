/*
 * Keeps bits in 32-bit words and reallocates only when the number of words changes. Bits past the
 * count in the last word stay zero, so later growth within that word uncovers cleared bits.
 */
#include "foundation/base/BitSet.h"

#include <algorithm>

BitSet::BitSet(std::int32_t bits)
{
  resize(bits);
}

BitSet::~BitSet() = default;

void BitSet::resize(std::int32_t bits)
{
  if (bits <= 0) {
    m_words.reset();
    m_bitCount = m_wordCount = 0;
    return;
  }
  const std::int32_t words = (bits + 31) / 32;
  if (words == m_wordCount) {
    // Going from 40 to 35 bits keeps two words and clears bits 35 to 39. The count is updated
    // after the loop, so bitCleared still sees the old one.
    for (std::int32_t i = bits; i < m_bitCount; ++i) {
      m_words[i / 32] &= ~(1u << (i % 32));
      bitCleared(i);
    }
    m_bitCount = bits;
    return;
  }
  auto block = std::make_unique<std::uint32_t[]>(static_cast<size_t>(words));
  std::copy_n(m_words.get(), std::min(words, m_wordCount), block.get());
  // Bits beyond the new count in the last kept word are not part of the set.
  if (words < m_wordCount && bits % 32)
    block[words - 1] &= (1u << (bits % 32)) - 1;
  m_words = std::move(block);
  m_wordCount = words;
  m_bitCount = bits;
}

void BitSet::setBit(std::int32_t index, bool value)
{
  if (index < 0 || index >= m_bitCount)
    return;
  if (value)
    m_words[index / 32] |= 1u << (index % 32);
  else
    m_words[index / 32] &= ~(1u << (index % 32));
}

bool BitSet::testBit(std::int32_t index) const
{
  return index >= 0 && index < m_bitCount && (m_words[index / 32] >> (index % 32)) & 1u;
}

// Ids map to bits by subtracting the first id: in a set starting at 10, id 12 is bit 2.
IDSet::IDSet(std::int32_t firstId, std::int32_t idCount)
    : BitSet(idCount), m_firstId(firstId), m_idCount(idCount)
{
}
