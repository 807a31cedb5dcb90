/*
 * Answers a magnet's questions about view and document from plain public fields, so a test sets up
 * a situation by assigning them. Both conversions use v0 and samplesPerColumn, so they stay in
 * step when either changes.
 */
#pragma once

#include "gui/waveview/IMagnetScene.h"

// A scene for the magnet tests: `samplesPerColumn` samples a column from
// v0, `visible` samples shown, a document with cursor and selection.
class TFakeMagnetScene : public IMagnetScene
{
public:
  frame_t v0 = 0;
  frame_t visible = 1000;
  int samplesPerColumn = 10;
  int top = 20, bottom = 220;
  frame_t length = 5000;
  frame_t cursor = 100;
  frame_t selStart = 200, selEnd = 399;
  int selectedChannels = 1; // bit mask

  frame_t FirstVisibleSample() const override { return v0; }
  frame_t LastVisibleSample() const override { return v0 + visible - 1; }
  int ChannelAreaTop() const override { return top; }
  int ChannelAreaBottom() const override { return bottom; }
  // The division drops the remainder: with the defaults sample 19 gives column 1, and
  // ColumnToSample(1) gives 10, the column's first sample.
  int SampleToColumn(frame_t pos) const override { return int((pos - v0) / samplesPerColumn); }
  int SampleToLastColumn(frame_t pos) const override { return int((pos - v0) / samplesPerColumn); }
  frame_t ColumnToSample(int column) const override { return v0 + frame_t(column) * samplesPerColumn; }
  frame_t GetLength() const override { return length; }
  frame_t GetCursor() const override { return cursor; }
  frame_t GetSelectionStart() const override { return selStart; }
  frame_t GetSelectionEnd() const override { return selEnd; }
  bool IsChannelInSelection(int channel) const override
  {
    // An end before the start means no selection. The shift binds before the &, so a mask of 1
    // selects channel 0 only.
    return selEnd >= selStart && (selectedChannels >> channel & 1);
  }
};
