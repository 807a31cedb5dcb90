#pragma once

#include "foundation/base/filesystem/FileHandle.h"

#include <cstdint>
#include <memory>

namespace FS {

// One file read and written through a block buffer of its own. The handle
// keeps its own position and file size; the file is touched only to load a
// block, to write a changed block back and at close.
//
// A block is loaded before it is read or changed (when the mode allows
// reading), and only the changed range of a block goes back to the file, at
// that range's own offset, so writes into the middle of existing data update
// it in place. In append mode every write goes to the end of the file.
class BufferedFileHandle : Zodu::NonCopyable
{
public:
  static constexpr std::uint64_t kClosedBlockSize = 1024;
  static constexpr std::uint64_t kDefaultBlockSize = 8192;
  static constexpr std::uint64_t kMaxBlockSize = 16384;

  BufferedFileHandle(const Zodu::Path& path, OpenMode mode);
  ~BufferedFileHandle() { close(); }

  // The bytes copied; 0 at the end of the file.
  std::uint64_t read(void* destination, std::uint64_t count);
  // The bytes taken; a handle opened without write takes none.
  std::uint64_t write(const void* source, std::uint64_t count);
  // Origin 1 is the current position, 2 the end, anything else the start.
  // False when a changed block could not be written, or for a target before
  // the start (the position stays).
  bool seek(std::int64_t offset, std::int32_t origin);
  std::uint64_t tell() const { return m_position; }
  bool isEof() const;
  // Open, and no read or write has failed.
  bool isGood() const;
  // Writes the changed bytes and flushes the C library's buffer.
  bool flush();
  // Flushes and closes; false when anything written could not reach the
  // file. Closing again answers the first answer.
  bool close();

  std::uint64_t blockSize() const { return m_blockSize; }
  std::uint64_t size() const { return m_size; }

private:
  std::uint64_t blockStart() const { return m_blockIndex * m_blockSize; }
  void loadBlock();
  bool writeOut();
  void enterBlock(std::uint64_t index);
  // Advances past transferred bytes, into the next block at a block end.
  void moveOn(std::uint64_t count);

  FileHandle m_file;
  std::unique_ptr<std::uint8_t[]> m_buffer;
  std::uint64_t m_blockSize = kClosedBlockSize;
  std::uint64_t m_fill = 0;   // bytes of the block held in the buffer
  std::uint64_t m_cursor = 0; // offset of the position inside the buffer
  bool m_loaded = false;      // the buffer holds the current block's bytes
  std::uint64_t m_dirtyFrom = 0;
  std::uint64_t m_dirtyTo = 0; // changed range of the buffer; empty when equal
  bool m_growable = false;
  bool m_readable = false;
  bool m_appending = false;
  bool m_failed = false; // a write-out did not reach the file
  bool m_closeResult = true;
  std::uint64_t m_position = 0;
  std::uint64_t m_size = 0;
  std::uint64_t m_blockIndex = 0;
};

} // namespace FS
