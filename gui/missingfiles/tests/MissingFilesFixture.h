#pragma once
// A dialog over links to audio files the test made: the reader of montages
// that will call the dialog is still to come, so the tests drive it with the
// links such a reader collects.
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "gui/missingfiles/TMissingFileDialog.h"
#include "gui/missingfiles/TMissingFileMemory.h"
#include "model/medialinks/TMediaFileLink.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include <memory>

class MissingFilesTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A short Wave file under the test's folder; answers its full name.
  QString Wave(const QString& relative, int channels, int rate,
               TWaveFileBuilder::ESampleFormat format = TWaveFileBuilder::ESampleFormat::kInt16);
  // A missing audio file the montage expected in that layout, added to the links.
  void Missing(const QString& path, int channels = 2, int rate = 44100);
  TMissingFileDialog& Dialog(const QString& montage = QString());
  // The mark shown in front of the missing file of the row.
  TMissingFileDialog::EFileMark Mark(int row) const;
  QStringList CandidateTexts(int column) const;
  void SelectMissingRows(const QList<int>& rows);
  void ClickCandidate(int row);

  QString m_root;
  TMediaFileLinkList m_links;
  std::unique_ptr<TMissingFileDialog> m_dialog;
};
