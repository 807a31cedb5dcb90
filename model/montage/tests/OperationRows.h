#pragma once

// What every undoable montage edit must do, checked the same way for each
// row of an operation table: the step is recorded with its undo text, the
// montage's written form afterwards is what the row expects, undo gives
// back the written form from before and redo the one from after.

#include "foundation/core/TTaggedOutputStream.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

// In the XML form, so that a failing row shows which values differ.
inline std::string WrittenMontage(const TMontage& montage)
{
  TTaggedOutputStream out(TTaggedStream::kXmlMode, QStringLiteral("Test"));
  montage.WriteState(out, "am", 0);
  return out.GetAsByteArray().toStdString();
}

// The lines of the second written form that differ from the first's, for a
// readable failure; empty when the two are the same.
inline std::string WrittenDifference(const std::string& expected, const std::string& actual)
{
  const QStringList a = QString::fromStdString(expected).split(QLatin1Char('\n'));
  const QStringList b = QString::fromStdString(actual).split(QLatin1Char('\n'));
  QString difference;
  for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QString left = a.value(i), right = b.value(i);
    if (left != right && !left.startsWith(QLatin1String("<Test crc="))) {
      // The first difference is the one that tells; the rest mostly follows from it.
      difference = QStringLiteral("line %1: %2 -> %3").arg(i + 1).arg(left.trimmed(), right.trimmed());
      break;
    }
  }
  return difference.toStdString();
}

struct TOperationRow
{
  const char* name;
  // Makes the change and submits its step; false fails the row.
  std::function<bool()> submit;
  QString undoText; // the step's detailed description
  // Checks the montage right after the step (and again after redo).
  std::function<void()> checkDone;
};

inline void CheckOperationRow(TMontage& montage, const TOperationRow& row)
{
  SCOPED_TRACE(row.name);
  const std::string before = WrittenMontage(montage);
  const int steps = montage.GetNumUndoableOperations();
  ASSERT_TRUE(row.submit());
  ASSERT_EQ(montage.GetNumUndoableOperations(), steps + 1);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetDetailedDescription().toStdString(),
            row.undoText.toStdString());
  const std::string after = WrittenMontage(montage);
  EXPECT_TRUE(after != before) << "the step changed nothing that is saved";
  if (row.checkDone)
    row.checkDone();
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(WrittenDifference(before, WrittenMontage(montage)), "") << "after undo";
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(WrittenDifference(after, WrittenMontage(montage)), "") << "after redo";
  if (row.checkDone)
    row.checkDone();
}
