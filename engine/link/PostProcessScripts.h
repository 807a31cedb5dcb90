#pragma once

#include "engine/link/SequencerApplicationInfo.h"

#include <map>

// The audio-export post-process descriptions that the company's products
// install, read from their machine-wide folder. Programs named there are
// started, so a description counts only where no other user could have
// planted it: the folder and the file belong to the superuser or to the
// user and are closed to others' writing, and the program is an absolute
// path to an existing file closed to others' writing.
class PostProcessScripts
{
public:
  // Which of the product lists a selection takes.
  enum class EKind
  {
    kOwnEditions = 0,
    kSequencers = 1
  };

  // By product name, case-sensitive; equal names keep their order.
  using Map = std::multimap<QString, PostProcessScript>;

  static constexpr const char* kFolderName = "Audio Export Post Process Scripts";
  static constexpr const char* kExtension = "aepp";
  static constexpr qint64 kMaxFileBytes = 256 * 1024;

  // "<machine library>/<company>/Audio Export Post Process Scripts".
  static QString Folder();
  // The accepted descriptions of the folder; none when it is missing or open
  // to others.
  static Map load(const QString& folder = Folder());
  static Map select(const Map& all, EKind kind);
  // The record of one file; empty when it cannot be read or is not a description.
  static PostProcessScript read(const QString& file);
  // The one with the highest version, the first of equal ones; empty when none.
  static SequencerApplicationInfo Newest(const Map& scripts);
  // Written by someone the user trusts: the superuser or the user, and
  // closed to the group's and others' writing.
  static bool IsTrusted(const QString& path);
};
