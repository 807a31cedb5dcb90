#pragma once

// Marks a document as being processed for the lifetime of the guard. Guards
// nest: each one adds one to the document's counter and takes it away again.

class TAudioObject;

class TProcessingGuard
{
public:
  explicit TProcessingGuard(TAudioObject* document);
  ~TProcessingGuard();
  TProcessingGuard(const TProcessingGuard&) = delete;
  TProcessingGuard& operator=(const TProcessingGuard&) = delete;

private:
  TAudioObject* m_document;
};
