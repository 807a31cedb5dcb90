#pragma once

#include "foundation/base/files/FFileIterator.h"
#include "foundation/base/files/FNPath.h"

#include <string>
#include <vector>

// The native folder iterator: the folder's entries are read once, when the
// iterator is made, and examined one by one as they are asked for. Each
// entry comes back in one reused path object with its kind (file, folder,
// or link for a symbolic link, also one whose target is missing), its size,
// its file type and its hidden flag.
class FNFileIterator : public FFileIterator
{
  CM_CLASS(FNFileIterator, FFileIterator)

public:
  FNFileIterator(FNPath* folder, bool resolveAliases, bool skipFileTypes);
  FNFileIterator(const FNFileIterator& other);

  CmObject* clone() const override { return new FNFileIterator(*this); }

  FPath* peekNext() override;
  FPath* next() override;
  void reset() override { m_position = 1; }

private:
  FNPath m_entry;
  bool m_resolveAliases;
  bool m_skipFileTypes;
  std::int32_t m_position = 1;
  std::vector<std::string> m_names;
};
