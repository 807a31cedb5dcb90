#pragma once
// Recorders that write an audio CD as a DDP image instead of a disc: the
// kit's configuration folder names their folders in its file
// "DdpDrives.txt" (one path a line, relative to the configuration folder
// unless absolute; empty lines and lines starting with '#' are skipped).
// Each is listed as the CD recorder "DDP (<folder name>)" that always holds
// a blank disc. A write pulls the audio from the registered image callbacks
// as a disc's would and lays the image's files down (DevoDdpImage.h) at the
// level and with the checksum and log files of the recorder's image options,
// under names of their own first; only a write that ended well puts them
// under their final names, replacing an image the folder held (its files
// that the new image has not are removed).
#include "engine/cd/devo/TDevoDrive.h"

#include <memory>

constexpr char kDdpDriveListName[] = "DdpDrives.txt";
constexpr int kMaxDdpDrives = 16;
// The bus the DDP drives are listed on.
constexpr int32_t kDdpDriveBus = 10;

using TDevoDdpDriveList = TDevoDriveSet;

TDevoDdpDriveList ReadDdpDriveList(const QString& configFolder);
TDevoDdpDriveList ParseDdpDriveList(const QByteArray& text, const QString& folder);
// One DDP drive writing into `folder`, listed at `target`.
std::unique_ptr<TDevoDrive> MakeDdpDrive(const QString& folder, int32_t target);
