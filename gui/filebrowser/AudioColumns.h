#pragma once
// The columns of the program's file lists: the four of every file list and,
// for document types that have audio, five audio columns filled from the
// audio file information cache. The browser's file-system model and the
// recent-files lists share them.
#include <QString>

class QFileInfo;

enum EFileListColumn
{
  kColumnName = 0,
  kColumnSize = 1,
  kColumnType = 2,
  kColumnDateModified = 3,
  kColumnSampleRate = 4,
  kColumnBits = 5,
  kColumnBitRate = 6,
  kColumnLength = 7,
  kColumnChannels = 8,
  kFileListColumnCount = 9,
  kPlainFileListColumnCount = 4,
};

// Audio files (1), montages (2) and montage clip files (64) have audio columns.
bool IsAudioDocType(unsigned docType);
// The text of an audio column (or of the Type column) of a file; empty when
// the file has no audio facts.
QString GetAudioColumnText(const QFileInfo& file, int column);
// Qt::Alignment values: left, right for the numbers, centred for channels.
int GetAudioColumnAlignment(int column);
// The header text and its tool tip; empty beyond the last column.
QString GetAudioColumnTitle(int column);
QString GetAudioColumnToolTip(int column);
// The length as the Length column shows it: "5 s", "2 mn 05 s",
// "1 h 02 mn 05 s" (leading empty fields left out).
QString AudioLengthText(qint64 frames, int sampleRate);
