#pragma once
// What a run of edits changed in one virtual file: the windows of frames they
// touched, in the file's current positions, and a copy of the frames each
// window held before. A file that has a change attached notes every
// replacement it is about to make, so the change grows with what the edits
// touched and never with the file's length or the number of segments
// elsewhere. Reverting puts the old frames back into the window.
#include "model/audio/AudioTypes.h"

#include <functional>
#include <memory>
#include <vector>

class IAudioFileSegmentFactory;
class TAbstractAudioFileSegment;
class TVirtualAudioFile;

class TVirtualFileChange
{
public:
  explicit TVirtualFileChange(const IAudioFileSegmentFactory& factory);
  ~TVirtualFileChange();
  TVirtualFileChange(const TVirtualFileChange&) = delete;
  TVirtualFileChange& operator=(const TVirtualFileChange&) = delete;

  // Called by the file before it replaces `removed` frames from `first` on
  // with `inserted` new ones.
  void NoteReplacement(const TVirtualAudioFile& file, frame_t first, frame_t removed, frame_t inserted);
  // Forgets the windows that hold the frames they held before.
  void Settle(const TVirtualAudioFile& file);
  bool IsEmpty() const { return m_windows.empty(); }
  // Puts the old frames back; the file holds the state the change ends in.
  // A file that records a change of its own notes the revert as an edit.
  void Revert(TVirtualAudioFile& file) const;
  // The segments the copy of the old frames keeps.
  int GetSegmentCount() const;
  void ForEachKeptSegment(const std::function<void(const TAbstractAudioFileSegment&)>& visit) const;

private:
  struct TWindow
  {
    frame_t start = 0;
    // The window's length in the file as it is now.
    frame_t length = 0;
    // The frames the window held before.
    std::unique_ptr<TVirtualAudioFile> before;
  };

  const IAudioFileSegmentFactory* m_factory;
  // In position order, apart from each other.
  std::vector<TWindow> m_windows;
};
