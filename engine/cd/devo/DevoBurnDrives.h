#pragma once
// Real drives behind the disc kit, reached through libburn: the recorders
// and readers of the machine, and file pseudo-drives that the kit's
// configuration folder names in its file "BurnDrives.txt" (one path a
// line, relative to the folder unless absolute; empty lines and lines
// starting with '#' are skipped). A pseudo-drive writes into its file as
// if it were a blank disc of the file system's free size; libburn writes
// data sessions to it, and an audio CD goes into it as a BIN/CUE image
// (DevoBinCueImage.h), which libburn cannot write into a file.
//
// Writing and erasing run libburn's own writer thread; the drive's call
// waits for it on the caller's thread, where it reports progress and asks
// whether to abort. The audio of a write is pulled from the registered
// image callbacks on libburn's thread while the caller waits.
#include "engine/cd/devo/TDevoDrive.h"

#include <QStringList>

#include <memory>
#include <vector>

constexpr char kBurnDriveListName[] = "BurnDrives.txt";
constexpr int kMaxBurnPseudoDrives = 16;
// The buses the drives are listed on.
constexpr int32_t kBurnDriveBus = 7;
constexpr int32_t kBurnPseudoDriveBus = 8;

using TDevoBurnDriveList = TDevoDriveSet;

// The machine's drives, then the pseudo-drives the folder's list names.
TDevoBurnDriveList MakeBurnDrives(const QString& configFolder);
// The pseudo-drives of a list's text, paths relative to `folder`.
TDevoBurnDriveList ParseBurnDriveList(const QByteArray& text, const QString& folder);
// One pseudo-drive writing into `path`, listed at `target`.
std::unique_ptr<TDevoDrive> MakeBurnPseudoDrive(const QString& path, int32_t target);
