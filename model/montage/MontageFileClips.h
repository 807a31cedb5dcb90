#pragma once

// A montage file added to a montage plays there as a clip of its mixdown:
// the montage of the file is rendered into a Wave file in the new-file
// folder of the montage that receives it (its data folder once it is saved),
// and that file becomes the clip's source like any audio file. The file is
// made for the montage, so throwing the montage's changes away deletes it.
// A montage can never be put into itself, neither directly nor through
// another montage whose clips play it.

#include "foundation/base/THook.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"

class TMontage;

// What the montage needs of the engine one layer up: the mixdown of a
// montage written to a file. The engine installs the answer
// (InstallMontageStreamAnswers); the neutral answer renders nothing.
class IMontageMixdownMaker
{
public:
  virtual ~IMontageMixdownMaker() = default;
  // Main thread. Renders the whole montage into the Wave file (32-bit
  // float at the montage's rate); the error names the file and the cause,
  // and a failed rendering leaves no file.
  [[nodiscard]] virtual TStatus RenderMontageMixdown(TMontage& montage, const TFileName& file);
};

extern THook<IMontageMixdownMaker> g_montageMixdownHook;

bool IsMontageFileName(const TFileName& file);

// Refuses the montage file when it is the montage itself or when the
// montage is among the montage files it plays, at any depth; the error
// names the file.
[[nodiscard]] TStatus CheckMontageFileNesting(const TMontage& montage, const TFileName& file);

// The mixdowns of the montage files for clips of the montage, in the order
// of the files; nothing is made when one file is refused or fails (the
// mixdowns made before it are removed again).
[[nodiscard]] TResult<TFileNameList> MakeMontageFileMixdowns(TMontage& montage, const TFileNameList& files);
