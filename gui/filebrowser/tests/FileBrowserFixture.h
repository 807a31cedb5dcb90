/*
 * Gives each browser test a fresh folder on disk and empty saved states, and catches what the
 * browser sends out: accepted files, message boxes and preview plays. A test first calls Browser
 * to make the window, then shows a folder and waits, because the file model fills itself from
 * another thread while events run. The other helpers use that browser and need it to exist. At the
 * end the browser goes first, then the wave documents still open, then the shared states.
 */
#pragma once
// A file browser over a folder tree of its own: folders A, B and C, audio
// files in A (one of them with regions), a text file, and a receiver of the
// accepted files on a queued connection.
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileBrowserFileView.h"
#include "gui/filebrowser/TFileBrowserMemento.h"
#include "gui/filebrowser/TFileSystemSortFilterProxy.h"
#include "gui/filebrowser/TFilterComboWidget.h"
#include "gui/filebrowser/tests/AudioFileFixtures.h"
#include "gui/filebrowser/tests/PreviewTestPlayer.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

// Takes the browser's accepted files like the main window.
class TWantedFilesRecorder : public QObject
{
  Q_OBJECT
public:
  // One delivery of accepted files, with the names turned into plain strings so that tests can
  // compare them directly.
  struct TCall
  {
    EFileAction action;
    EDocType docType;
    QStringList files;
  };
  QList<TCall> calls;

public slots:
  void _WantedFiles(EFileAction action, EDocType docType, const TFileNameList& fileNames)
  {
    QStringList files;
    for (const TFileName& name : fileNames)
      files << name.qString();
    calls.append({action, docType, files});
  }
};

// Records every message box.
class TMessageRecorder : public IMessagePresenter
{
public:
  // Answers at once with a default answer and opens no window, so a test is never held up by a box
  // waiting for a click.
  TMessageAnswer Present(const TMessageRequest& request) override
  {
    requests.push_back(request);
    return {};
  }
  std::vector<TMessageRequest> requests;
};

class FileBrowserFixture : public ::testing::Test
{
protected:
  // GoogleTest runs this once for each suite built on this fixture, before its first test. Several
  // suites in one process repeat both calls.
  static void SetUpTestSuite()
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
  }

  // The checks in here are EXPECT and not ASSERT, because the ASSERT macros return from the
  // function and cannot be used in a constructor.
  FileBrowserFixture()
  {
    // The states are global, so those left by an earlier test would otherwise reach this test's
    // browser.
    g_fileBrowserStates.Clear();
    m_root = TTestEnvironment::NewFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const char* folder : {"A", "B", "C", "A/sub"})
      QDir().mkpath(Path(folder));
    EXPECT_TRUE(TTestEnvironment::WriteFile(Path("A/one.wav"), MakeWaveFile({1, 16, false, 44100}, 4410)));
    EXPECT_TRUE(TTestEnvironment::WriteFile(Path("A/two.wav"), MakeWaveFile({2, 24, false, 48000}, 4800)));
    EXPECT_TRUE(TTestEnvironment::WriteFile(Path("A/three.wav"), MakeWaveFile({6, 32, true, 44100}, 4410)));
    EXPECT_TRUE(TTestEnvironment::WriteFile(Path("A/notes.txt"), "not audio"));
    TMarkerSequence markers;
    // The region starts at 100 and its end marker stands at 1000. The preview test expects it to
    // play from 100 to 999, so the end position itself is not played.
    markers.InsertSorted(std::make_unique<TMarker>("Hit", "", 100, kMarkerRegionStart));
    markers.InsertSorted(std::make_unique<TMarker>("", "", 1000, kMarkerRegionEnd));
    EXPECT_TRUE(TMarkerCompanionFile::Write(&markers, TFileName(Path("A/two.wav")), true, false, nullptr));
  }
  ~FileBrowserFixture() override
  {
    m_browser.reset();
    // A copy of the list, so that deleting documents cannot disturb the loop.
    const QList<TDocument*> documents = TDocManager::Instance().Documents();
    for (TDocument* document : documents)
      if (dynamic_cast<TWave*>(document))
        delete document;
    g_fileBrowserStates.Clear();
  }

  QString Path(const QString& relative) const { return m_root + "/" + relative; }

  // The fixture owns the browser. A second call destroys the first one, and references to it
  // become invalid.
  TFileBrowser& Browser(int mode = 0, EFileAction action = kFileActionOpen, unsigned mask = 1)
  {
    m_browser = std::make_unique<TFileBrowser>(nullptr, &m_receiver, mask, mode, action);
    m_browser->resize(900, 500);
    return *m_browser;
  }

  // Shows the folder and waits until the model listed `rows` entries.
  void ShowAndWait(const QString& folder, int rows)
  {
    m_browser->_ShowDirectory(folder);
    WaitForRows(rows);
  }
  void WaitForRows(int rows)
  {
    QElapsedTimer timer;
    timer.start();
    // Leaves the loop as soon as enough rows are there, or after 10 seconds. Too many rows also
    // fail the check below. That ASSERT ends only this helper, not the test that called it.
    while (RowCount() < rows && timer.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    ASSERT_EQ(RowCount(), rows);
  }
  // Counts what the proxy lets through, not what lies on disk: A has five entries, and the tests
  // wait for four rows.
  int RowCount() const { return m_browser->SortFilterProxy()->rowCount(m_browser->FileView()->rootIndex()); }
  QModelIndex Row(const QString& name) const
  {
    TFileSystemModel* model = m_browser->FileSystemModel();
    // The index belongs to the proxy, as the file view needs it. It is invalid if the proxy
    // filters the entry out.
    return m_browser->SortFilterProxy()->mapFromSource(model->index(Path(name)));
  }
  // Runs events until the model has not changed its layout for 200 ms
  // (its file-information thread reports in its own time).
  void WaitUntilTheModelIsQuiet()
  {
    QElapsedTimer sinceChange;
    sinceChange.start();
    QElapsedTimer total;
    total.start();
    const QMetaObject::Connection changes =
        QObject::connect(m_browser->FileSystemModel(), &QAbstractItemModel::layoutChanged, m_browser.get(),
                         [&] { sinceChange.restart(); });
    // Each layout change restarts the 200 ms. The second timer ends the wait after 10 seconds
    // without reporting a failure.
    while (sinceChange.elapsed() < 200 && total.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    // The lambda refers to a local timer, while the browser lives on, so the connection must end
    // before this function returns.
    QObject::disconnect(changes);
  }
  void ProcessEvents()
  {
    for (int i = 0; i < 5; ++i)
      QApplication::processEvents();
  }

  QString m_root;
  TWaveFactory m_factory;
  TRecordingPreviewPlayer m_player;
  TWantedFilesRecorder m_receiver;
  TMessageRecorder m_messages;
  // Declared after m_messages and so destroyed before it, while the recorder it points to still
  // exists.
  TScopedHook<decltype(g_messagePresenter)> m_messagesInstalled{g_messagePresenter, &m_messages};
  std::unique_ptr<TFileBrowser> m_browser;
};
