#pragma once

#include <cstdint>

// The base library's growable byte array: an allocated block from the C
// allocator, the bytes in use (fill size) and a growth step (delta). Growing
// rounds the needed size up to a multiple of the delta; memory that a buffer
// allocates or grows is zero-filled, so that comparing whole blocks is
// deterministic.
class Buffer
{
public:
  static constexpr uint32_t kDefaultDelta = 4096;

  Buffer();
  explicit Buffer(uint32_t size);
  Buffer(const void* data, uint32_t size);
  Buffer(const Buffer& other);
  Buffer& operator=(const Buffer& other) = delete;
  ~Buffer(); // not virtual: the slot order below is a binary contract

  // Replace 8-bit text by 16-bit text and back (code pages as for String).
  virtual bool makeWide(int32_t codePage);
  virtual bool makeNarrow(int32_t codePage);

  bool setSize(uint32_t size);
  bool grow(uint32_t size);
  bool setFillSize(uint32_t size);

  bool put(uint8_t byte);
  bool put(char c);
  bool put(char16_t c);
  bool put(const void* data, uint32_t count);
  bool put(const char* text);
  bool put(const char16_t* text);

  // Opens (amount > 0) or closes (amount < 0) a gap at the position.
  void shift(uint32_t position, int32_t amount);
  void take(Buffer& other);
  // Hands the block to the caller, who frees it with free().
  void* detach();

  // Equal memory sizes and equal whole blocks; the fill sizes are not compared.
  bool operator==(const Buffer& other) const;

  uint8_t* data() const { return m_data; }
  char* str8() const { return reinterpret_cast<char*>(m_data); }
  char16_t* str16() const { return reinterpret_cast<char16_t*>(m_data); }
  uint32_t memorySize() const { return m_memorySize; }
  uint32_t fillSize() const { return m_fillSize; }
  uint32_t delta() const { return m_delta; }
  void setDelta(uint32_t delta) { m_delta = delta; }

private:
  // Grows for `count` more bytes behind the fill size.
  bool growFor(uint32_t count);

  uint8_t* m_data;
  uint32_t m_memorySize;
  uint32_t m_fillSize;
  uint32_t m_delta;
};
