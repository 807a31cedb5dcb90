// Editing the metadata of real documents as the "Meta-Data..." command does:
// Wave, FLAC, MP3 and Ogg Vorbis files, edited, undone and redone, saved,
// and read back by exiftool, mutagen and ffprobe, which judge what the
// program wrote; a picture added through the picture label arrives byte for
// byte; Cancel writes nothing.
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/formatdialogs/FormatDialogAnswers.h"
#include "gui/metadata/EditActiveMetaData.h"
#include "gui/metadata/MetaDataAnswers.h"
#include "gui/metadata/TPictureLabel.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "gui/metadata/tests/MetaDataTestSupport.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp3Format.h"
#include "model/codecs/OggFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/riff/RiffTemplateMerge.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kTitle = QStringLiteral("Edited Title é");
const QString kArtist = QStringLiteral("Edited Artist");

struct TFileCase
{
  const char* label;
  const char* extension;
  // The title as each judge names it.
  const char* mutagenTitle;
  const char* ffprobeTitle;
  const char* exiftoolTitle;
};

const TFileCase kWave{"Wave", "wav", "TIT2", "title", "RIFF:Title"};
const TFileCase kFlac{"FLAC", "flac", "TITLE", "title", "Vorbis:Title"};
const TFileCase kMp3{"MP3", "mp3", "TIT2", "title", "ID3v2_3:Title"};
const TFileCase kOgg{"Ogg Vorbis", "ogg", "TITLE", "title", "Vorbis:Title"};

int RowOf(QTableWidget& table, const QString& start)
{
  for (int row = 0; row < table.rowCount(); ++row)
    if (table.item(row, 0) && table.item(row, 0)->text().startsWith(start))
      return row;
  return -1;
}

class MetaDataFiles : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    s_missing = MissingTool({"sox", "flac", "oggenc", "lame", "ffprobe", "exiftool"});
  }
  void SetUp() override
  {
    if (!s_missing.isEmpty())
      GTEST_SKIP() << s_missing.toStdString() << " is missing";
    InstallAudioFormats();
    RegisterFioFormats(RegisterOggFormat);
    RegisterFioFormats(RegisterFlacFormat);
    RegisterFioFormats(RegisterMp3Format);
    AddFormatDialogEditors(InteractionAnswer());
    m_interaction =
        std::make_unique<TScopedHook<decltype(g_interaction)>>(g_interaction, &InteractionAnswer());
    InstallMetaDataAnswers();
    ASSERT_TRUE(RunTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", Path("tone.wav"), "synth", "0.5",
                                "sine", "440", "sine", "660"}));
  }
  void TearDown() override
  {
    if (!s_missing.isEmpty())
      return;
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    RemoveMetaDataAnswers();
    m_interaction.reset();
    DeleteFioFormats();
  }

  QString Path(const QString& file) const { return m_folder.filePath(file); }

  QString MakeFile(const TFileCase& format)
  {
    const QString path = Path(QStringLiteral("take.") + format.extension);
    const QString tone = Path("tone.wav");
    if (format.extension == QLatin1String("wav"))
      QFile::copy(tone, path);
    else if (format.extension == QLatin1String("flac"))
      RunTool("flac", {"-s", "-f", "-o", path, tone});
    else if (format.extension == QLatin1String("ogg"))
      RunTool("oggenc", {"-Q", "-o", path, tone});
    else
      RunTool("lame", {"--quiet", tone, path});
    return path;
  }

  void Open(const QString& path)
  {
    m_wave.reset();
    TAudioFile* file = TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr);
    ASSERT_TRUE(file) << path.toStdString();
    m_wave = std::make_unique<TWave>(file, path, true);
    m_wave->SetFileName(TFileName(path));
    m_wave->SetChangedStatus(false);
  }

  bool Save(const QString& path)
  {
    TFileName name(path);
    TSaveMode mode(TSaveMode::kSave);
    return TWaveSaver::SaveDocumentToFile(*m_wave, nullptr, name, mode).IsOk();
  }

  // Edits title and artist (and adds the picture) in whichever editor the
  // format opens, and presses OK or Cancel; an MP3 file's question whether
  // to write the tags into the file now gets the answer given.
  bool Edit(bool ok, const QString& picture = QString(), TMessageButton writeNow = kMessageCancel,
            QStringList* shown = nullptr, const QString& warning = QString())
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& dialog) {
      if (auto* metadata = dynamic_cast<TRiffMetaDataDialog*>(&dialog)) {
        if (metadata->m_tabs->isTabEnabled(0)) {
          QTableWidget& info = *metadata->m_infoTable;
          info.item(RowOf(info, "INAM"), 2)->setText(kTitle);
          info.item(RowOf(info, "IART"), 2)->setText(kArtist);
        }
        QTableWidget& frames = *metadata->m_id3v2Table;
        frames.item(RowOf(frames, "TIT2"), 2)->setText(kTitle);
        frames.item(RowOf(frames, "TPE1"), 2)->setText(kArtist);
        metadata->m_id3v2Comment->setPlainText(QStringLiteral("A comment"));
        if (!picture.isEmpty())
          emit metadata->PictureLabel()->SignalDoubleClick();
      } else {
        auto& table = *dialog.findChild<QTableWidget*>(QStringLiteral("m_list"));
        table.item(RowOf(table, "Title"), 1)->setText(kTitle);
        table.item(RowOf(table, "Primary artist"), 1)->setText(kArtist);
      }
      if (ok)
        dialog.accept();
      else
        dialog.reject();
    };
    TScopedScriptedMessages messages;
    if (!picture.isEmpty())
      messages->ExpectFiles(EMessageKind::kOpenFiles, "Picture", {picture});
    if (m_wave->GetFileName().HasExtension(QStringLiteral("mp3")))
      messages->Expect(EMessageKind::kOkCancel, "update the meta-data in the MP3 file now", writeNow);
    if (!warning.isEmpty())
      messages->Expect(EMessageKind::kExclam, warning);
    const bool changed = EditWaveMetaData(nullptr, *m_wave);
    if (shown)
      *shown = messages->Shown();
    EXPECT_EQ(messages->Unexpected(), QStringList());
    return changed;
  }

  static QString s_missing;
  QTemporaryDir m_folder;
  std::unique_ptr<TWave> m_wave;
  std::unique_ptr<TScopedHook<decltype(g_interaction)>> m_interaction;
};

QString MetaDataFiles::s_missing;

QString First(const QJsonObject& tags, const char* key)
{
  const QJsonValue value = tags.value(QLatin1String(key));
  return value.isArray() ? value.toArray().first().toString() : value.toString();
}

} // namespace

// Edited, saved, and read back by the three judges, for every format.
TEST_F(MetaDataFiles, EditedMetadataIsWhatTheJudgesRead)
{
  for (const TFileCase& format : {kWave, kFlac, kMp3, kOgg}) {
    SCOPED_TRACE(format.label);
    const QString path = MakeFile(format);
    Open(path);
    ASSERT_TRUE(Edit(true));
    EXPECT_TRUE(m_wave->GetChangedStatus());
    ASSERT_TRUE(Save(path));
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();

    EXPECT_EQ(First(MutagenTags(path), format.mutagenTitle), kTitle);
    EXPECT_EQ(First(FfprobeTags(path), format.ffprobeTitle), kTitle);
    const QJsonObject exif = ExiftoolTags(path);
    EXPECT_EQ(exif.value(QLatin1String(format.exiftoolTitle)).toString(), kTitle)
        << QJsonDocument(exif).toJson().toStdString();
    // Opened again, the file shows the new values in the dialog.
    Open(path);
    const QByteArray blob = m_wave->GetFileType().properties.GetMetadata();
    EXPECT_TRUE(blob.contains(kArtist.toUtf8()) || blob.contains(QByteArray("E\0d\0i\0t", 7)))
        << format.label;
  }
}

// One undo step restores every value the edit changed, and redo brings
// them back.
TEST_F(MetaDataFiles, UndoRestoresThePreviousValuesInOneStep)
{
  for (const TFileCase& format : {kWave, kMp3}) {
    SCOPED_TRACE(format.label);
    Open(MakeFile(format));
    const QByteArray before = m_wave->GetFileType().properties.GetMetadata();
    const int steps = m_wave->GetNumUndoableOperations();
    ASSERT_TRUE(Edit(true));
    const QByteArray after = m_wave->GetFileType().properties.GetMetadata();
    ASSERT_NE(after, before);
    EXPECT_EQ(m_wave->GetNumUndoableOperations(), steps + 1);
    EXPECT_EQ(m_wave->GetLastUndoMemento()->GetName(), QStringLiteral("Edit Meta-Data"));
    ASSERT_TRUE(m_wave->UndoOperation());
    EXPECT_EQ(m_wave->GetFileType().properties.GetMetadata(), before);
    ASSERT_TRUE(m_wave->RedoOperation());
    EXPECT_EQ(m_wave->GetFileType().properties.GetMetadata(), after);
  }
}

// Asked whether to write an MP3's new tags into the file now, OK does so at
// once: mutagen reads them with no save, the frames stay byte for byte, and
// the document has nothing to save or undo. Cancel leaves the file as it
// was and the tags to the next save. With the ReplayGain option on, the
// question says that the option only works when encoding.
TEST_F(MetaDataFiles, AnMp3EditGoesIntoTheFileAtOnceWhenTheUserAgrees)
{
  const auto bytesOf = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  for (const TMessageButton answer : {kMessageOk, kMessageCancel}) {
    for (const bool replayGain : {false, true}) {
      SCOPED_TRACE(std::string(answer == kMessageOk ? "OK" : "Cancel") + (replayGain ? ", ReplayGain" : ""));
      const QString path = MakeFile(kMp3);
      const QByteArray frames = bytesOf(path); // lame wrote no tags
      ASSERT_EQ(uchar(frames[0]), 0xFF);
      Open(path);
      if (replayGain) {
        TMetaDataProcessOptions options = MetaDataProcess::Defaults();
        MetaDataProcess::Option(options, EMetaDataOption::replayGain) = 1;
        QByteArray blob = m_wave->GetFileType().properties.GetMetadata();
        RiffMetadata::SetChunk(MetaDataProcess::ToByteArray(options), blob, "$mp$");
        m_wave->GetFileType().properties.SetMetadata(blob);
      }
      const int steps = m_wave->GetNumUndoableOperations();
      QStringList shown;
      ASSERT_TRUE(Edit(true, QString(), answer, &shown));
      ASSERT_EQ(shown.size(), 1);
      EXPECT_EQ(shown[0].contains("The ReplayGain option is active."), replayGain) << shown[0].toStdString();

      const QByteArray now = bytesOf(path);
      if (answer == kMessageOk) {
        EXPECT_EQ(First(MutagenTags(path), "TIT2"), kTitle);
        EXPECT_EQ(First(FfprobeTags(path), "title"), kTitle);
        EXPECT_TRUE(now.startsWith("ID3"));
        EXPECT_TRUE(now.endsWith(frames) || now.chopped(128).endsWith(frames))
            << "the frames stay byte for byte";
        EXPECT_FALSE(m_wave->HasUnsavedChanges());
        EXPECT_EQ(m_wave->GetNumUndoableOperations(), steps);
      } else {
        EXPECT_EQ(now, frames);
        EXPECT_TRUE(m_wave->GetChangedStatus());
        EXPECT_EQ(m_wave->GetNumUndoableOperations(), steps + 1);
      }
      EXPECT_TRUE(m_wave->GetFileType().properties.GetMetadata().contains(kArtist.toUtf8()) ||
                  m_wave->GetFileType().properties.GetMetadata().contains(QByteArray("E\0d\0i\0t", 7)));
      m_wave.reset();
      TAudioFile::DeletePendingAudioFiles();
    }
  }

  // A file that cannot be rewritten (made read-only by its owner) is named
  // in the warning, stays as it was, and the document keeps the edit for
  // the next save.
  {
    const QString path = MakeFile(kMp3);
    const QByteArray frames = bytesOf(path);
    Open(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QStringList shown;
    ASSERT_TRUE(Edit(true, QString(), kMessageOk, &shown, "The MP3 file could not be updated."));
    ASSERT_EQ(shown.size(), 2) << "the failure is shown";
    EXPECT_TRUE(shown[1].contains(QDir::toNativeSeparators(path))) << "with the file";
    EXPECT_EQ(bytesOf(path), frames);
    EXPECT_TRUE(m_wave->GetChangedStatus());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }

  // Under another name than ".mp3" the question is not asked: the save
  // writes the tags.
  Open(MakeFile(kMp3));
  m_wave->SetFileName(TFileName(Path("take.mpga")));
  QStringList shown;
  ASSERT_TRUE(Edit(true, QString(), kMessageOk, &shown));
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(m_wave->GetChangedStatus());
}

// Cancel leaves document and file as they were.
TEST_F(MetaDataFiles, CancelChangesNothingOnDisk)
{
  for (const TFileCase& format : {kWave, kFlac}) {
    SCOPED_TRACE(format.label);
    const QString path = MakeFile(format);
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    Open(path);
    const QByteArray before = m_wave->GetFileType().properties.GetMetadata();
    const int steps = m_wave->GetNumUndoableOperations();
    EXPECT_FALSE(Edit(false));
    EXPECT_EQ(m_wave->GetFileType().properties.GetMetadata(), before);
    EXPECT_FALSE(m_wave->GetChangedStatus());
    EXPECT_EQ(m_wave->GetNumUndoableOperations(), steps);
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), bytes);
  }
}

// A cover added through the picture label is the APIC picture of the saved
// file, byte for byte, in MP3 and in Wave files.
TEST_F(MetaDataFiles, APictureArrivesByteForByte)
{
  const QByteArray cover = PictureFile("PNG", 64, 48, Qt::darkCyan);
  const QString picture = Path("cover.png");
  {
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cover);
  }
  for (const TFileCase& format : {kMp3, kWave}) {
    SCOPED_TRACE(format.label);
    const QString path = MakeFile(format);
    Open(path);
    ASSERT_TRUE(Edit(true, picture));
    ASSERT_TRUE(Save(path));
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    EXPECT_EQ(MutagenPicture(path), cover);
  }
}
