#pragma once
// The peaks of one kind of a physical audio file: a read-only mapping of a
// valid peak file, or a memory block for short and memory-backed files and
// for a peak file just built whose data was held whole (the slot keeps the
// file too), with the level table the painters read.
#include "foundation/core/TMemoryMappedFile.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/TPeakReaderGate.h"

#include <QVector>

#include <memory>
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

  // For a reader on another thread of the data there is now (taken on the
  // slot's own thread): a release, a new mapping or memory block or the
  // slot's end waits for the readers that entered, and admits no later one.
  TPeakReaderGate::TTicket ReaderTicket() const { return m_readers.Ticket(); }

private:
  TPeakReaderGate m_readers;
  std::unique_ptr<TFile> m_file;
  TMemoryMappedFile m_mapping;
  std::vector<char> m_memory;
  const char* m_data = nullptr;
  QVector<TPeakLevel> m_levels;
  QVector<float> m_maxima;
};
