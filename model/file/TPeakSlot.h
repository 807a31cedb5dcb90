#pragma once
// The peaks of one kind of a physical audio file: a read-only mapping of a
// valid peak file, or a memory block for short and memory-backed files and
// for a peak file just built whose data was held whole (the slot keeps the
// file too), with the level table the painters read.
#include "foundation/core/TMemoryMappedFile.h"
#include "model/file/PeakFileFormat.h"

#include <QVector>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class TFile;

class TPeakSlot
{
public:
  TPeakSlot();
  ~TPeakSlot();

  bool HasData() const { return m_data != nullptr; }
  const char* GetData() const { return m_data; }
  const QVector<TPeakLevel>& GetLevels() const { return m_levels; }
  const QVector<float>& GetMaxima() const { return m_maxima; }
  // Whether the mapped peak file shrank under the slot (another program cut
  // it): the peaks past its new end read as zeros until they are rebuilt.
  bool IsLost() const { return m_mapping.IsLost(); }
  TFile* GetFile() const { return m_file.get(); }

  void SetFile(std::unique_ptr<TFile> file) { m_file = std::move(file); }
  // Maps the slot's peak file and reads its level table from the trailer;
  // false, with nothing mapped, when the table does not fit in the file.
  bool MapFile(const TPeakFileTrailer& trailer);
  void TakeMemory(std::vector<char> data, const TPeakFileTrailer& trailer);
  // Empties the slot; the peak file is closed, and deleted when asked.
  void Release(bool deletePeakFile);

  // A reader on another thread holds the data from Pin (on the thread that
  // owns the slot, while it has data) to Unpin: the slot lets go of it (a
  // release, a new mapping or memory block, its end) only once every reader
  // has unpinned it. A reader must not touch the slot after Unpin.
  void Pin();
  void Unpin();

private:
  void AwaitReaders();

  std::mutex m_readersLock;
  std::condition_variable m_readersGone;
  int m_readers = 0;
  std::unique_ptr<TFile> m_file;
  TMemoryMappedFile m_mapping;
  std::vector<char> m_memory;
  const char* m_data = nullptr;
  QVector<TPeakLevel> m_levels;
  QVector<float> m_maxima;
};
