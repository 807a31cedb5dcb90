/*
 * Tests how the tag editor is reached from the codecs. A format's metadata callback asks the
 * global interaction hook, the installed answer opens the tag dialog, and a scripted runner edits
 * its table before the result is stored in the properties' metadata blob. Ogg is tested with tags
 * built in memory and FLAC with a real file made by command line tools. The last test covers
 * finding a format dialog's variable context through its window id.
 */
#include "gui/formatdialogs/TagEditorAnswer.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/formatdialogs/FormatDialogAnswers.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/MetaDataLines.h"
#include "model/codecs/OggFormat.h"
#include "model/codecs/VorbisComments.h"
#include "model/file/TFileProperties.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TAudioFileFormatSet.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

TCommentTags::TText Text(const QString& text)
{
  // QString holds UTF-16, so its units can be read as char16_t. The length is passed along, so the
  // text does not depend on a terminator.
  return TCommentTags::TText(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

// File properties that free their blobs. The base is zeroed, so a blob that was never filled has a
// null pointer, and release is called on all four in any case. Copying is deleted because two
// copies would release the same data twice.
struct TProperties : TFIO_FileProperties
{
  TProperties() : TFIO_FileProperties{} {}
  ~TProperties()
  {
    for (FIO_TBytes* blob : {&encoderSettings, &metadata, &extraMetadata, &fileTitle})
      FioHostTable().release(blob->data);
  }
  TProperties(const TProperties&) = delete;
};

// Gives the first row whose label matches, or -1. Each row needs an item in column 0, separators
// included, since its text is read unchecked.
int RowOf(QTableWidget& table, const QString& label)
{
  for (int row = 0; row < table.rowCount(); ++row)
    if (table.item(row, 0)->text() == label)
      return row;
  return -1;
}

// The metadata slot of the format registered by the callback.
FIO_TFormatInfo Format(FIO_TInitPlugin callback)
{
  FIO_TFormatInfo record{};
  EXPECT_EQ(callback(0, &FioHostTable(), &record), 1);
  return record;
}

} // namespace

TEST(TagEditorAnswer, OggPresetCommentsEditedInTheDialogAndSummarised)
{
  TInteractionAnswer answer;
  AddFormatDialogEditors(answer);
  // The hook points to the local answer. Being declared after it, the hook is destroyed first and
  // does not outlive what it points to.
  TScopedHook interaction(g_interaction, &answer);
  const FIO_TFormatInfo ogg = Format(RegisterOggFormat);
  TProperties preset;
  TCommentTags tags;
  tags.SetTagString(u"TITLE", u"Old");
  tags.SetTagString(u"MOOD", u"calm");
  StoreCommentTags(preset.metadata, tags, FioHostTable());

  TScriptedModalRunner runner;
  QStringList labels;
  // Called from within the metadata call below, while the dialog is open. The labels are collected
  // before the edits, so they show the table as it was opened.
  runner.onDialog = [&](QDialog& dialog) {
    auto& table = *dialog.findChild<QTableWidget*>(QStringLiteral("m_list"));
    for (int row = 0; row < table.rowCount(); ++row)
      labels << table.item(row, 0)->text();
    // An emptied value removes its tag on OK, so MOOD is gone from the stored comments.
    table.item(RowOf(table, QStringLiteral("MOOD")), 1)->setText(QString());
    // The row with this label stands for the ARTIST tag. The blanks around the name are trimmed,
    // so " Zoë " is stored as "Zoë".
    table.item(RowOf(table, QStringLiteral("Primary artist for the album")), 1)
        ->setText(QStringLiteral(" Zoë "));
    dialog.findChild<QToolButton*>(QStringLiteral("m_autoTitle"))->click();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  };
  // Mode 0 opens the editor and answers 0 when the tags have changed; an unchanged confirmation
  // answers -1 further down.
  ASSERT_EQ(ogg.metadata(0, &preset, 0, nullptr, nullptr), 0);
  ASSERT_EQ(runner.dialogs, 1);
  EXPECT_EQ(labels.first(), QStringLiteral("Title"));
  // A tag that the table does not know comes last, under its own name and after a separator row
  // with an empty label.
  EXPECT_EQ(labels.mid(labels.size() - 2), QStringList({QString(), QStringLiteral("MOOD")}));
  const TCommentTags stored = CommentTagsOfBlob(preset.metadata);
  ASSERT_EQ(stored.Count(), 2);
  EXPECT_EQ(stored.GetStringFromTag(u"TITLE"), u"%FileName1%");
  EXPECT_EQ(stored.GetStringFromTag(u"ARTIST"), Text(QStringLiteral("Zoë")));

  // Confirming what is there already changes nothing.
  runner.onDialog = [](QDialog& dialog) { dialog.accept(); };
  const QByteArray before = FioBytes(preset.metadata);
  EXPECT_EQ(ogg.metadata(0, &preset, 0, nullptr, nullptr), -1);
  EXPECT_EQ(FioBytes(preset.metadata), before);

  FIO_TBytes text{};
  // Mode 4 opens no dialog. It writes the tags as HTML lines, with the table's labels in place of
  // the tag names.
  ASSERT_EQ(ogg.metadata(0, &preset, 4, nullptr, &text), 0);
  const QString color = MetaDataLabelColor();
  EXPECT_EQ(QString::fromUtf8(FioBytes(text)),
            QStringLiteral("<span style=\"color:%1\">Title</span>: %FileName1%<br>"
                           "<span style=\"color:%1\">Primary artist for the album</span>: Zoë<br>")
                .arg(color));
  // This blob is not part of a TProperties object, so it has to be released by hand.
  FioHostTable().release(text.data);
}

TEST(TagEditorAnswer, FlacFileCommentsKeepTheirUnknownTags)
{
  TInteractionAnswer answer;
  AddFormatDialogEditors(answer);
  TScopedHook interaction(g_interaction, &answer);
  const FIO_TFormatInfo flac = Format(RegisterFlacFormat);
  const QString path =
      QDir(TTestEnvironment::NewFolder(QStringLiteral("tag-editor"))).filePath(QStringLiteral("tags.flac"));
  // Makes a short FLAC file of 0.05 seconds at 8000 Hz, which is 400 samples. The test needs sox
  // and metaflac on the machine and stops here if either cannot be run.
  ASSERT_EQ(QProcess::execute(QStringLiteral("sox"),
                              {"-V1", "-n", "-r", "8000", path, "synth", "0.05", "sine", "440"}),
            0);
  ASSERT_EQ(QProcess::execute(QStringLiteral("metaflac"), {"--set-tag=ALBUM=A", "--set-tag=Mood=x", path}),
            0);
  // The callback takes a plain char pointer, so the encoded name is kept in a variable that
  // outlives the call.
  const QByteArray name = QFile::encodeName(path);
  TProperties read;
  const TFIO_ContainerInfo container{0, -1, 0, nullptr};
  ASSERT_EQ(flac.getProperties(const_cast<char*>(name.constData()), &read, &container), 0);

  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    auto& table = *dialog.findChild<QTableWidget*>(QStringLiteral("m_list"));
    // Comment names are case-insensitive: the field is "MOOD" whatever its spelling.
    const int mood = RowOf(table, QStringLiteral("MOOD"));
    // A fatal assertion leaves only the lambda, so the dialog would not be accepted and the checks
    // after the call would fail as well.
    ASSERT_GE(mood, 0);
    EXPECT_EQ(table.item(mood, 1)->text(), QStringLiteral("x"));
    table.item(mood, 1)->setText(QStringLiteral("y"));
    dialog.accept();
  };
  ASSERT_EQ(flac.metadata(0, &read, 0, nullptr, nullptr), 0);
  const TCommentTags stored = CommentTagsOfBlob(read.metadata);
  // ALBUM was not edited and has to come through the round trip unchanged.
  EXPECT_EQ(stored.GetStringFromTag(u"ALBUM"), u"A");
  EXPECT_EQ(stored.GetStringFromTag(u"MOOD"), u"y");
}

TEST(TagEditorAnswer, FormatDialogLendsItsVariableContext)
{
  QWidget plain;
  // A window that is not a format dialog has no context to lend, and neither has the id 0; both
  // give a null pointer.
  EXPECT_FALSE(FormatDialogVariableContext(int64_t(plain.winId())));
  EXPECT_FALSE(FormatDialogVariableContext(0));
  TAudioFileFormatConfig preset;
  TAudioFileFormatSelection selection(&preset, false);
  const auto context = QSharedPointer<TContextualVariableSet>::create();
  TAudioFileFormatDialog dialog(nullptr, selection, nullptr, 0, context);
  // The lookup has to return the very object given to the dialog, not an equal copy.
  EXPECT_EQ(FormatDialogVariableContext(int64_t(dialog.winId())), context);
}
