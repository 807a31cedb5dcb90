#pragma once
// Read-only drives that hold a disc image: the kit's configuration folder
// may name cue sheets in its file "ImageDrives.txt", one a line (a path,
// relative to the folder unless absolute; empty lines and lines starting
// with '#' are skipped). Each becomes a CD-ROM drive "Image Drive (<name of
// the cue sheet>)" whose disc is the sheet with its data file, read through
// libcdio: table of contents, audio sectors, CD-Text, ISRC codes and the
// catalogue number.
#include "engine/cd/devo/TDevoDrive.h"

#include <QStringList>

#include <memory>
#include <vector>

constexpr char kImageDriveListName[] = "ImageDrives.txt";
constexpr int kMaxImageDrives = 16;
// The bus the image drives are listed on.
constexpr int32_t kImageDriveBus = 9;

using TDevoImageDriveList = TDevoDriveSet;

// The list's file is at most 64 KiB; a folder without one gives no drives.
TDevoImageDriveList ReadImageDriveList(const QString& configFolder);
// The same from the list's text, paths relative to `folder`.
TDevoImageDriveList ParseImageDriveList(const QByteArray& text, const QString& folder);
