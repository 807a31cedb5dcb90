#pragma once

#include "model/medialinks/TMediaFileInfo.h"

#include <QtGlobal>

#include <vector>

// One media file that a montage being read could not find: the reference as
// the montage stores it, the files that may replace it in the order they
// were found, and the index of the one chosen (-1: none).
struct TMediaFileLink
{
  static constexpr qint32 kNoChoice = -1;

  TMediaFileLink() = default;
  explicit TMediaFileLink(const TMediaFileInfo& missing) : reference(missing) {}

  // A choice is made when the index lies within the candidates, both taken
  // as unsigned numbers: -1 never counts as one.
  bool IsResolved() const { return !candidates.empty() && quint32(chosen) < quint32(candidates.size()); }
  // The chosen candidate; null when none is chosen.
  const TMediaFileInfo* ChosenCandidate() const
  {
    return IsResolved() ? &candidates[size_t(chosen)] : nullptr;
  }
  // Whether a candidate may stand in for the missing file: audio media must
  // have as many channels and the same sample rate; other media always may.
  bool IsCompatible(const TMediaFileInfo& candidate) const;
  // Whether a candidate of that file name is listed already.
  bool HasCandidate(const TFileName& name) const;

  TMediaFileInfo reference;
  std::vector<TMediaFileInfo> candidates;
  qint32 chosen = kNoChoice;
};

// The missing media files of one reading of a montage file, in the order
// the reader met them. The first reading collects them; after the user chose
// replacements the file is read again and the choices are applied.
class TMediaFileLinkList
{
public:
  enum class EMode
  {
    kCollect = 1, // every missing media file adds one link
    kApply = 2    // the chosen candidates stand in for their missing files
  };

  EMode Mode() const { return m_mode; }
  void SetMode(EMode mode) { m_mode = mode; }

  // A media file that cannot be found, as the reader meets it: in collect
  // mode a link is added for it. Answers the file to open in its place:
  // in apply mode the chosen candidate of the first link of that name that
  // has a choice; otherwise none (empty), and the media stays missing.
  TFileName MediaFileNotFound(const TMediaFileInfo& missing);

  std::vector<TMediaFileLink>& Links() { return m_links; }
  const std::vector<TMediaFileLink>& Links() const { return m_links; }
  int Count() const { return int(m_links.size()); }
  bool IsEmpty() const { return m_links.empty(); }
  TMediaFileLink& operator[](int index) { return m_links[size_t(index)]; }
  const TMediaFileLink& operator[](int index) const { return m_links[size_t(index)]; }
  // Whether every link has a choice (true for none).
  bool AreAllResolved() const;

private:
  EMode m_mode = EMode::kCollect;
  std::vector<TMediaFileLink> m_links;
};
