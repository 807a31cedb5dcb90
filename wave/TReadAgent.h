#pragma once
// What a document hands to a reader of its samples: the reader's own
// iterators and buffer, so that readers on different threads never share
// state. The document's read operations know the concrete kind.
class TReadAgent
{
public:
  virtual ~TReadAgent() = default;
  // Lets go of a physical file, so that it can be closed, renamed or deleted.
  virtual void StopUsingFile(const void* file) = 0;
};
