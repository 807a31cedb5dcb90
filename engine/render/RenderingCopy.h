#pragma once
// A document made only for one rendering (a copy of a montage, so that the
// montage itself stays open for editing and playing while it renders). The
// rendering holds it until its end has been told, and every reader of it on
// the queue's thread holds it as long as the reader lives; the last holder
// lets it go, and it is deleted on the main thread, where it lives.
#include <memory>

class TAudioObject;

// Marks the document as a temporary copy and answers the hold on it.
std::shared_ptr<TAudioObject> AdoptRenderingCopy(std::unique_ptr<TAudioObject> copy);
