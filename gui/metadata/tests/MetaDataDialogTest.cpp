// The metadata dialog over blobs: what an untouched dialog gives back, each
// kind of field edited and collected, Cancel, Reset, the ID3-only dialog,
// and the field rules of the USID, UMID and iXML texts.
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/MetaDataTexts.h"
#include "gui/metadata/TPictureLabel.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "gui/metadata/tests/MetaDataTestSupport.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/DefaultMetaData.h"
#include "model/metadata/riff/RiffTemplateMerge.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3Pictures.h"
#include "model/metadata/tags/TId3v1Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Runs scripted TRiffMetaDataDialog sessions over blobs of metadata chunks and then parses what
// came out. A test passes its blob and options by reference to RunScriptedDialog together with a
// lambda that edits widgets like a user; returning true from the lambda accepts the dialog, false
// cancels it. The result of RunScriptedDialog says whether something changed, so an accepted but
// untouched dialog still answers false. Checks inside the lambda see the live widgets, checks
// after the call see the blob. RichBlob is the shared starting point of the editing, Cancel and
// Reset tests, and DefaultOptions the base that options are compared with. Two tests need no
// dialog and call UmidOfFileBytes and TPictureLabel directly.
TMetaDataProcessOptions DefaultOptions()
{
  return MetaDataProcess::Defaults();
}

// The row of the table whose code cell starts with the id.
int RowOf(QTableWidget* table, const QByteArray& id)
{
  // The code cell may carry a suffix such as " (i)", so only its start is compared and the first
  // match wins. A QTableWidget cell without an item gives null, hence the test before text().
  for (int row = 0; row < table->rowCount(); ++row)
    if (table->item(row, 0) && table->item(row, 0)->text().startsWith(QString::fromLatin1(id)))
      return row;
  // item() gives null for row -1, and the callers use the result at once, so they must ask for ids
  // that the table lists.
  return -1;
}

// A blob of every kind of chunk the dialog has a page for, one it has not,
// and an INFO field the table does not list.
QByteArray RichBlob()
{
  // The records are fixed-size fields, and the memcpy calls write the bare characters without a
  // terminator. Clear therefore has to come first, because it determines what the rest of each
  // field holds.
  BextChunk bext;
  BextChunk::Clear(bext);
  std::memcpy(bext.description, "A take", 6);
  // Written with colons, while the dialog writes an edited date with hyphens. An untouched date
  // that comes back with its colons thus proves that the stored text was kept and not formatted
  // anew.
  std::memcpy(bext.originationDate, "2021:03:04", 10);
  std::memcpy(bext.originationTime, "10:11:12", 8);
  bext.timeReferenceLow = 4800;
  bext.version = 1;
  CartChunk cart;
  CartChunk::Clear(cart);
  std::memcpy(cart.version, "0101", 4);
  std::memcpy(cart.title, "Cart title", 10);
  // The dialog tests set no post timer, so this one shows whether a rebuilt cart chunk still
  // carries data that was not edited.
  cart.postTimers[0].usage[0] = 'S';
  cart.postTimers[0].value = 77;
  QByteArray id3v1(128, '\0');
  TId3v1Tag v1;
  v1.Clear();
  TId3v1Tag::SetFieldText(QStringLiteral("Old title"), v1.title, 30);
  TId3Tag v2;
  v2.knownFrames.replace("TIT2", BuildId3FramePayload("TIT2", QString(), QStringLiteral("Song")));
  // Chunk ids are four characters long, so "MD5 " and "id3 " need their trailing space to be found
  // again. "junk" and the INFO field IZZZ are the two entries without a place in the dialog; they
  // must survive a collection.
  return Blob({{"LIST/INFO", InfoContent({{"INAM", "Name"}, {"IZZZ", "Unlisted"}})},
               {"bext", BextChunk::BuildPayload(bext, "A=PCM")},
               {"iXML", "<BWFXML><USER>a &amp; b</USER></BWFXML>"},
               {"axml", "<x/>"},
               {"cart", CartChunk::MakePayload(cart, QByteArray())},
               {"MD5 ", QByteArray::fromHex("00112233445566778899aabbccddeeff")},
               {"id3 ", v2.ToBytes()},
               {"id31", v1.ToBytes()},
               {"junk", "keep me"}});
}

} // namespace

// Accepting an untouched dialog leaves the blob byte for byte and answers
// "not changed"; the bytes it would collect keep what it has no page for.
TEST(MetaDataDialog, AnUntouchedDialogChangesNothing)
{
  // Kept apart from the blob that the dialog may write into; otherwise the comparisons after the
  // run would compare the result with itself.
  const QByteArray original = RichBlob();
  QByteArray blob = original;
  TMetaDataProcessOptions options = DefaultOptions();
  QByteArray collected;
  EXPECT_FALSE(RunScriptedDialog(blob, options, AllMetaDataPages, false, [&](TRiffMetaDataDialog& dialog) {
    // An untouched dialog leaves the blob alone, so the blob cannot show what collecting would
    // have written. The bytes are taken here, while the dialog exists, and examined after the run.
    collected = dialog.CollectMetaData();
    EXPECT_EQ(dialog.CollectMetaData(), collected) << "collecting twice gives the same bytes";
    return true;
  }));
  EXPECT_EQ(blob, original);
  EXPECT_EQ(options, DefaultOptions());
  EXPECT_EQ(RiffMetadata::FindChunk(collected, "junk"), QByteArray("keep me"));
  EXPECT_EQ(RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(collected, "LIST", "INFO")).value("IZZZ"),
            QByteArray("Unlisted"));
  EXPECT_EQ(RiffMetadata::FindChunk(collected, "MD5 "), RiffMetadata::FindChunk(original, "MD5 "));
  EXPECT_EQ(RiffMetadata::FindChunk(collected, "iXML"), RiffMetadata::FindChunk(original, "iXML"));
  EXPECT_EQ(RiffMetadata::GetId3v2Chunk(collected), RiffMetadata::GetId3v2Chunk(original));
  BextChunk bext;
  BextChunk::Read(RiffMetadata::FindChunk(collected, "bext"), bext);
  EXPECT_EQ(QByteArray(bext.originationDate, 10), QByteArray("2021:03:04")) << "an unchanged date as loaded";
  CartChunk cart;
  RiffMetadata::ReadCart(RiffMetadata::FindChunk(collected, "cart"), cart);
  EXPECT_EQ(quint32(cart.postTimers[0].value), 77u) << "post timers are carried";
}

// Each kind of field, edited as a user does, lands in its record.
TEST(MetaDataDialog, EditedFieldsLandInTheirChunks)
{
  QByteArray blob = RichBlob();
  TMetaDataProcessOptions options = DefaultOptions();
  // 300 characters are more than 64 and fewer than the 1024 of the url field, so the text must
  // come back whole.
  const QString longUrl = QString(300, QLatin1Char('u'));
  ASSERT_TRUE(RunScriptedDialog(blob, options, AllMetaDataPages, false, [&](TRiffMetaDataDialog& d) {
    // Column 0 holds the code and column 2 the value. The accented letter makes the later fromUtf8
    // comparison depend on the text being stored as UTF-8.
    d.m_infoTable->item(RowOf(d.m_infoTable, "IART"), 2)->setText(QStringLiteral("Artist é"));
    // Cell editors are named after their table and field.
    d.m_infoTable->edit(d.m_infoTable->model()->index(RowOf(d.m_infoTable, "INAM"), 2));
    EXPECT_TRUE(d.m_infoTable->findChild<QLineEdit*>(QStringLiteral("m_infoTable-INAM")));
    d.m_id3v2Table->edit(d.m_id3v2Table->model()->index(RowOf(d.m_id3v2Table, "TXXX"), 2));
    EXPECT_TRUE(d.m_id3v2Table->findChild<QLineEdit*>(QStringLiteral("m_id3v2Table-TXXX")));
    d.m_ebuDesc->setPlainText(QStringLiteral("New description"));
    d.m_ebuOriginator->setText(QStringLiteral("Me"));
    // The value fits into 32 bits, so it can be checked through timeReferenceLow alone.
    d.m_ebuTimeRef->SetInitValueInt64(96000);
    d.m_ebuDate->setDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    d.m_iXmlUserTextControl->setPlainText(QStringLiteral("x < y"));
    // The blanks around the text are there to be trimmed: the stored axml chunk is expected
    // without them.
    d.m_aXmlTextEditor->setPlainText(QStringLiteral("  <axml>new</axml>  "));
    d.m_cartArtist->setText(QStringLiteral("Cart artist"));
    d.m_cartUrl->setText(longUrl);
    // setChecked() emits no clicked signal, unlike the click() in CommandsNoticesUmidAndDefaults,
    // which expects a notice. This test scripts no messages.
    d.m_generateMd5->setChecked(true);
    // Choosing by visible name keeps the test independent of the order of the list; a name that is
    // not listed gives index -1 and no selection.
    d.m_cartCategory->setCurrentIndex(d.m_cartCategory->findText(QStringLiteral("Jingles")));
    d.m_title->setText(QStringLiteral("V1 title"));
    d.m_genre->setCurrentIndex(d.m_genre->findText(QStringLiteral("Jazz")));
    d.m_id3v2Table->item(RowOf(d.m_id3v2Table, "TPE1"), 2)->setText(QStringLiteral("V2 artist"));
    d.m_id3v2Comment->setPlainText(QStringLiteral("A comment"));
    d.m_lyrics->setPlainText(QStringLiteral("La la"));
    return true;
  }));
  const auto info = RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(blob, "LIST", "INFO"));
  EXPECT_EQ(QString::fromUtf8(info.value("IART")), QStringLiteral("Artist é"));
  EXPECT_EQ(info.value("IZZZ"), QByteArray("Unlisted"));
  BextChunk bext;
  BextChunk::Read(RiffMetadata::FindChunk(blob, "bext"), bext);
  EXPECT_STREQ(bext.description, "New description");
  EXPECT_EQ(QByteArray(bext.originator), QByteArray("Me"));
  EXPECT_EQ(quint32(bext.timeReferenceLow), 96000u);
  // Ten characters fill the date field completely, leaving no room for a terminator, so the length
  // is given explicitly. The same holds for the eight characters of the time.
  EXPECT_EQ(QByteArray(bext.originationDate, 10), QByteArray("2024-05-06"));
  EXPECT_EQ(QByteArray(bext.originationTime, 8), QByteArray("07:08:09"));
  // The coding history follows the fixed fields of the chunk, so rewriting the description and
  // originator must not drop it.
  EXPECT_EQ(BextChunk::CodingHistory(RiffMetadata::FindChunk(blob, "bext")), QByteArray("A=PCM"));
  const QByteArray ixml = RiffMetadata::FindChunk(blob, "iXML");
  // The typed "x < y" is stored escaped, on lines of its own, directly before the closing root
  // tag. The count on the next check proves that the old section was replaced and not joined by a
  // second one.
  EXPECT_TRUE(ixml.contains("<USER>\nx &lt; y\n</USER>\n</BWFXML>")) << ixml.toStdString();
  EXPECT_EQ(ixml.count("<USER>"), 1);
  EXPECT_EQ(RiffMetadata::FindChunk(blob, "axml"), QByteArray("<axml>new</axml>"));
  CartChunk cart;
  RiffMetadata::ReadCart(RiffMetadata::FindChunk(blob, "cart"), cart);
  EXPECT_EQ(QByteArray(cart.artist), QByteArray("Cart artist"));
  EXPECT_EQ(QByteArray(cart.category), QByteArray("Jingles"));
  // qstrnlen stops at 1024, so a completely filled field without a terminator would not be read
  // past its end.
  EXPECT_EQ(QString::fromUtf8(cart.url, int(qstrnlen(cart.url, 1024))), longUrl) << "no 64-character cut";
  EXPECT_TRUE(MetaDataProcess::IsSet(options, EMetaDataOption::md5));
  EXPECT_FALSE(RiffMetadata::FindChunk(blob, "$mp$").isEmpty()) << "options not at their defaults are stored";
  TId3v1Tag v1;
  ASSERT_TRUE(v1.FromBytes(RiffMetadata::GetId3v1Chunk(blob)));
  EXPECT_EQ(TId3v1Tag::FieldText(v1.title, 30), QStringLiteral("V1 title"));
  // The tag stores a number, which is an index into the list of genre names.
  EXPECT_EQ(Id3v1GenreNames().value(v1.genre), QStringLiteral("Jazz"));
  const TId3Tag v2(RiffMetadata::GetId3v2Chunk(blob));
  EXPECT_EQ(DecodeId3FrameText("TPE1", v2.knownFrames.value("TPE1"), nullptr), QStringLiteral("V2 artist"));
  EXPECT_EQ(DecodeId3FrameText("TIT2", v2.knownFrames.value("TIT2"), nullptr), QStringLiteral("Song"));
  // Comment and lyrics are kept in specialFrames, not in knownFrames like the title and artist
  // above, so a lookup in the wrong map would find nothing.
  EXPECT_EQ(DecodeId3FrameText("COMM", v2.specialFrames.value("COMM"), nullptr), QStringLiteral("A comment"));
  EXPECT_EQ(DecodeId3FrameText("USLT", v2.specialFrames.value("USLT"), nullptr), QStringLiteral("La la"));
  EXPECT_EQ(RiffMetadata::FindChunk(blob, "junk"), QByteArray("keep me"));
}

// Cancel puts blob and options back, also after the dialog wrote into them.
TEST(MetaDataDialog, CancelLeavesBlobAndOptions)
{
  const QByteArray original = RichBlob();
  QByteArray blob = original;
  TMetaDataProcessOptions options = DefaultOptions();
  EXPECT_FALSE(RunScriptedDialog(blob, options, AllMetaDataPages, false, [](TRiffMetaDataDialog& d) {
    d.m_ebuDesc->setPlainText(QStringLiteral("Changed"));
    d.m_generateMd5->setChecked(true);
    d.CollectMetaData();
    return false;
  }));
  EXPECT_EQ(blob, original);
  EXPECT_EQ(options, DefaultOptions());
}

// Reset: "Cancel" changes nothing, "Active Tab" clears the shown page only,
// "All Tabs" and OK leave an empty blob.
TEST(MetaDataDialog, ResetClearsTheActiveTabOrEverything)
{
  TScopedScriptedMessages messages;
  struct TCase
  {
    const char* answer;
    // Whether the whole blob is empty after OK. The lambda accepts in all three cases, so what is
    // left shows the effect of the Reset answer alone.
    bool emptied;
    // Whether the chunk of the page shown during Reset survives. With "Active Tab" the MD5 chunk
    // goes while the blob stays filled, giving false for both flags.
    bool md5Kept;
  };
  for (const TCase& c :
       {TCase{"Cancel", false, true}, TCase{"Active Tab", false, false}, TCase{"All Tabs", true, false}}) {
    SCOPED_TRACE(c.answer);
    QByteArray blob = RichBlob();
    TMetaDataProcessOptions options = DefaultOptions();
    RunScriptedDialog(blob, options, AllMetaDataPages, false, [&](TRiffMetaDataDialog& d) {
      // Reset works on the shown page, so the page must be chosen before the click. It is the one
      // whose clearing removes the MD5 chunk, while bext belongs to another page.
      d.m_tabs->setCurrentIndex(int(EMetaDataTab::kExtra));
      // The Reset click opens a question of its own and returns only after it is answered, so this
      // second runner must be in place before the click. Its handler compares the whole button
      // text, so a renamed button would not be pressed.
      TScriptedModalRunner question;
      question.onDialog = [&](QDialog& box) {
        for (QPushButton* button : box.findChildren<QPushButton*>())
          if (button->text() == QLatin1String(c.answer))
            button->click();
      };
      d.m_buttonBox->button(QDialogButtonBox::Reset)->click();
      return true;
    });
    EXPECT_EQ(blob.isEmpty(), c.emptied);
    EXPECT_EQ(!RiffMetadata::FindChunk(blob, "MD5 ").isEmpty(), c.md5Kept);
    if (!c.emptied)
      EXPECT_FALSE(RiffMetadata::FindChunk(blob, "bext").isEmpty()) << "the other pages stay";
  }
}

// The MP3 and AAC dialog: only the ID3 page, shown first, its tab titled
// for iTunes too, no default buttons; a tag-less blob shows every listed
// frame, and only the ID3 chunks change.
TEST(MetaDataDialog, TheId3OnlyDialogEditsTheTagsAlone)
{
  QByteArray blob = Blob({{"junk", "keep"}});
  TMetaDataProcessOptions options = DefaultOptions();
  ASSERT_TRUE(RunScriptedDialog(blob, options, kId3Page, true, [](TRiffMetaDataDialog& d) {
    d.show();
    EXPECT_EQ(d.m_tabs->currentIndex(), int(EMetaDataTab::kId3));
    EXPECT_EQ(d.m_tabs->tabText(int(EMetaDataTab::kId3)), QStringLiteral("ID3 / iTunes"));
    // The other pages are disabled but still present, so the EMetaDataTab values remain valid as
    // tab indexes.
    for (int tab = 0; tab < int(EMetaDataTab::kId3); ++tab)
      EXPECT_FALSE(d.m_tabs->isTabEnabled(tab)) << tab;
    EXPECT_TRUE(d.m_useAsDefault->isHidden());
    EXPECT_TRUE(d.m_loadDefault->isHidden());
    // Tied to the list of frames: adding a frame to the table or removing one changes this number.
    EXPECT_EQ(d.m_id3v2Table->rowCount(), 47);
    EXPECT_TRUE(d.m_labId3Comment->text().endsWith(QStringLiteral(" (i)")));
    const int title = RowOf(d.m_id3v2Table, "TIT2");
    EXPECT_TRUE(d.m_id3v2Table->item(title, 0)->text().endsWith(QStringLiteral(" (i)")));
    d.m_id3v2Table->item(title, 2)->setText(QStringLiteral("MP3 title"));
    return true;
  }));
  EXPECT_EQ(RiffMetadata::FindChunk(blob, "junk"), QByteArray("keep"));
  // The blob came without a bext chunk, and a dialog without that page must not add one.
  EXPECT_TRUE(RiffMetadata::FindChunk(blob, "bext").isEmpty());
  const TId3Tag tag(RiffMetadata::GetId3v2Chunk(blob));
  EXPECT_EQ(DecodeId3FrameText("TIT2", tag.knownFrames.value("TIT2"), nullptr), QStringLiteral("MP3 title"));
}

// The frame table keeps one empty user text row, normalises ratings, and
// a named user text becomes a TXXX frame.
TEST(MetaDataDialog, TheFrameTableKeepsAnEmptyUserRow)
{
  QByteArray blob;
  TMetaDataProcessOptions options = DefaultOptions();
  ASSERT_TRUE(RunScriptedDialog(blob, options, AllMetaDataPages, false, [](TRiffMetaDataDialog& d) {
    QTableWidget* table = d.m_id3v2Table;
    const int rows = table->rowCount();
    const int user = RowOf(table, "TXXX");
    // Naming the empty user row inserts a fresh empty row above it, so the named row moves down by
    // one. If TXXX stood at row 30, "MOOD" would now be at row 31, which is why the value is
    // written to user + 1.
    table->item(user, 1)->setText(QStringLiteral("MOOD"));
    table->item(user + 1, 2)->setText(QStringLiteral("calm"));
    EXPECT_EQ(table->rowCount(), rows + 1) << "a new empty row";
    EXPECT_TRUE(table->item(user, 1)->text().isEmpty()) << "above the first user text row";
    // Looked up only after the insertion above, because a row number taken earlier could be off by
    // one.
    const int rating = RowOf(table, "POPM");
    table->item(rating, 2)->setText(QStringLiteral("15"));
    EXPECT_EQ(table->item(rating, 2)->text(), QStringLiteral("10"));
    return true;
  }));
  const TId3Tag tag(RiffMetadata::GetId3v2Chunk(blob));
  bool found = false;
  // Several TXXX frames can share the id, so values() fetches them all. Description and text have
  // to match in the same frame, at whatever position it is.
  for (const QByteArray& payload : tag.knownFrames.values("TXXX")) {
    QString description;
    const QString text = DecodeId3FrameText("TXXX", payload, &description);
    found = found || (description == QLatin1String("MOOD") && text == QLatin1String("calm"));
  }
  EXPECT_TRUE(found);
}

// Pictures through the picture label: added from a file the user picks,
// the type and description rewritten, removed again; a file that is no
// PNG or JPEG is refused with a message.
TEST(MetaDataDialog, PicturesAreAddedDescribedAndRemoved)
{
  QTemporaryDir folder;
  const QByteArray png = PictureFile("PNG", 40, 30, Qt::red);
  const QByteArray jpeg = PictureFile("JPEG", 20, 20, Qt::blue);
  const QByteArray bmp = PictureFile("BMP", 10, 10, Qt::green);
  const QString pngPath = folder.filePath("cover.png");
  const QString jpegPath = folder.filePath("back.jpg");
  // Holds BMP data under a PNG name, so the refusal must come from the content of the file and not
  // from its extension.
  const QString bmpPath = folder.filePath("odd.png");
  for (const auto& [path, bytes] :
       {std::pair{pngPath, png}, std::pair{jpegPath, jpeg}, std::pair{bmpPath, bmp}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  TScopedScriptedMessages messages;
  // One answer for each time the dialog asks for a file, in the order of the actions below: the
  // double click gets the PNG, the first "add" the JPEG, the second the BMP, which then leads to
  // the info message.
  messages->ExpectFiles(EMessageKind::kOpenFiles, "Picture", {pngPath});
  messages->ExpectFiles(EMessageKind::kOpenFiles, "Picture", {jpegPath});
  messages->ExpectFiles(EMessageKind::kOpenFiles, "Picture", {bmpPath});
  messages->Expect(EMessageKind::kInfo, "neither a PNG nor a JPEG");
  QByteArray blob;
  TMetaDataProcessOptions options = DefaultOptions();
  ASSERT_TRUE(RunScriptedDialog(blob, options, AllMetaDataPages, false, [&](TRiffMetaDataDialog& d) {
    EXPECT_FALSE(d.m_pictureType->isEnabled());
    emit d.PictureLabel()->SignalDoubleClick(); // the empty label offers a picture
    EXPECT_TRUE(d.m_pictureType->isEnabled());
    EXPECT_FALSE(d.m_pictureScrollBar->isEnabled()) << "one picture";
    d.m_addPicture->click();
    // The scroll bar value is the zero-based index of the shown picture, so adding a second one
    // moves on to it. With a single picture there is nothing to scroll and the bar stays disabled.
    EXPECT_EQ(d.m_pictureScrollBar->value(), 1);
    EXPECT_TRUE(d.m_pictureScrollBar->isEnabled());
    d.m_addPicture->click(); // refused
    EXPECT_EQ(d.Id3v2Tag().pictures.size(), 2);
    // Description and type apply to the shown picture, here the JPEG at index 1, since the refused
    // file did not change the selection.
    d.m_pictureDescription->setText(QStringLiteral("Back side"));
    // The item data holds the type number that is written to the frame, so the entry is found
    // without relying on its position or caption.
    d.m_pictureType->setCurrentIndex(d.m_pictureType->findData(4));
    return true;
  }));
  EXPECT_EQ(messages->Unexpected(), QStringList()) << messages->Shown().join('|').toStdString();
  const TId3Tag tag(RiffMetadata::GetId3v2Chunk(blob));
  ASSERT_EQ(tag.pictures.size(), 2);
  quint32 type = 0;
  QString description;
  QByteArray mime;
  // Returns the image bytes and fills the other three arguments. They are overwritten by the
  // second call, so the type and description checked at the end are those of pictures[1].
  EXPECT_EQ(SplitId3Picture(tag.pictures[0], type, description, mime), png);
  EXPECT_EQ(mime, QByteArray("image/png"));
  EXPECT_EQ(SplitId3Picture(tag.pictures[1], type, description, mime), jpeg);
  EXPECT_EQ(mime, QByteArray("image/jpeg"));
  EXPECT_EQ(type, 4u);
  EXPECT_EQ(description, QStringLiteral("Back side"));

  ASSERT_TRUE(RunScriptedDialog(blob, options, AllMetaDataPages, false, [](TRiffMetaDataDialog& d) {
    d.m_pictureScrollBar->setValue(1);
    d.m_removePicture->click();
    EXPECT_EQ(d.m_pictureScrollBar->value(), 0) << "the new last picture";
    return true;
  }));
  EXPECT_EQ(TId3Tag(RiffMetadata::GetId3v2Chunk(blob)).pictures.size(), 1);
}

// The USID field in its five sections, as shown and as read back.
TEST(MetaDataDialog, UsidSectionsAreShownAndReadBack)
{
  QByteArray blob;
  TMetaDataProcessOptions options = DefaultOptions();
  RunScriptedDialog(blob, options, AllMetaDataPages, false, [](TRiffMetaDataDialog& d) {
    d.ShowUsid(QStringLiteral("XY"));
    // Sections of 2, 3, 12, 6 and 9 characters make 32, and four hyphens bring the shown text to
    // 36. Missing characters appear as underscores.
    EXPECT_EQ(d.m_usidData->text(), QStringLiteral("XY-___-____________-______-_________"));
    EXPECT_EQ(d.UsidText(false, false), d.m_usidData->text()) << "without the layout: as typed";
    d.ShowUsid(QString());
    EXPECT_TRUE(d.UsidText(false, false).isEmpty()) << "only fillers: no reference";
    d.m_usidData->setText(QStringLiteral("plain reference"));
    EXPECT_EQ(d.UsidText(false, false), QStringLiteral("plain reference"));
    d.m_usid->setChecked(true);
    EXPECT_TRUE(d.m_usidData->text().remove('-').remove('_').isEmpty()) << "switching the layout empties it";
    d.m_usidData->setText(QStringLiteral("de-ABC-0123456789AB-000000-000000000"));
    EXPECT_TRUE(d.m_usidData->text().startsWith(QStringLiteral("DE-"))) << d.m_usidData->text().toStdString();
    // Set before the button is pressed because the generated text takes its fourth section from
    // this time: 14:30:05 becomes 143005. The first three sections are kept from the text typed
    // above.
    d.m_ebuDate->setDateTime(QDateTime(QDate(2020, 1, 2), QTime(14, 30, 5)));
    d.toolButton->click();
    const QString generated = d.m_usidData->text();
    EXPECT_TRUE(generated.startsWith(QStringLiteral("DE-ABC-0123456789AB-143005-")))
        << generated.toStdString();
    const QString stored = d.UsidText(false, false);
    // With the layout switched on, the text is read back without its four hyphens, so 36 shown
    // characters become 32.
    EXPECT_EQ(stored.size(), 32);
    // toULongLong() gives 0 for text that is no number, so a value above 0 proves digits. Nine
    // zeros are a valid number with the same result and are therefore allowed by name.
    EXPECT_TRUE(stored.right(9).toULongLong() > 0 || stored.right(9) == QStringLiteral("000000000"));
    // The checks concern the open dialog alone, so it is cancelled and the blob stays empty.
    return false;
  });
}

// An accepted file gives 64 bytes, shorter input being filled up with zero bytes, and a refused
// one gives an empty array. An empty file counts as accepted and gives 64 zero bytes, which keeps
// it distinct from a refusal.
TEST(MetaDataDialog, UmidFilesAreReadInTheirTwoForms)
{
  const QByteArray text = QByteArray::fromHex("060a2b34").leftJustified(64, '\0');
  // 'z' is no hexadecimal digit, so these bytes cannot be taken for the text form.
  const QByteArray raw32 = QByteArray(32, 'z');
  struct TCase
  {
    const char* label;
    QByteArray file;
    QByteArray umid;
  };
  const TCase cases[] = {
      {"hex text with 0x", "0x060A2B34", text},
      {"64 digits and a line feed", QByteArray(64, 'a') + '\n', QByteArray()},
      {"32 raw bytes", raw32, raw32 + QByteArray(32, '\0')},
      {"empty", QByteArray(), QByteArray(64, '\0')},
      {"20 raw bytes", QByteArray(20, 'z'), QByteArray()},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(UmidOfFileBytes(c.file), c.umid) << c.label;
}

// An empty typed text marks a case that only looks at the split and leaves the page alone; an
// empty expected text marks one whose chunk must come back byte for byte.
TEST(MetaDataDialog, IxmlUserTextsAreSplitShownAndWritten)
{
  struct TCase
  {
    const char* label;
    QByteArray stored;
    QString typed;
    QByteArray expected; // part of the written text
  };
  // Two stored sections are shown joined by a line feed, with the remaining XML in the other
  // editor. Typing "a & b & c" must give one "&amp;" for each ampersand, not a doubly escaped one.
  // Without a closing BWFXML tag the section goes to the end of the text.
  const TCase cases[] = {
      {"two user sections", "<X><USER>a</USER><USER>b</USER></X>", QString(), QByteArray()},
      {"a reference stays single", "<BWFXML><USER>a &amp; b</USER></BWFXML>", QStringLiteral("a & b & c"),
       "<USER>\na &amp; b &amp; c\n</USER>\n</BWFXML>"},
      {"no closing tag keeps the text", "<OTHER/>", QStringLiteral("kept"),
       "<OTHER/>\n<USER>\nkept\n</USER>"},
      {"an empty page gets the skeleton", QByteArray(), QStringLiteral("new"),
       "<BWFXML>\n\t<IXML_VERSION>1.52</IXML_VERSION>\n<USER>\nnew\n</USER>\n</BWFXML>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.label);
    // With nothing stored, the blob has no iXML chunk at all, rather than an empty one.
    QByteArray blob = c.stored.isEmpty() ? QByteArray() : Blob({{"iXML", c.stored}});
    TMetaDataProcessOptions options = DefaultOptions();
    RunScriptedDialog(blob, options, AllMetaDataPages, false, [&](TRiffMetaDataDialog& d) {
      if (c.typed.isEmpty()) {
        EXPECT_EQ(d.m_iXmlUserTextControl->toPlainText(), QStringLiteral("a\nb"));
        EXPECT_EQ(d.m_iXmlOriginal->toPlainText(), QStringLiteral("<X></X>"));
      } else {
        d.m_iXmlUserTextControl->setPlainText(c.typed);
      }
      return true;
    });
    const QByteArray written = RiffMetadata::FindChunk(blob, "iXML");
    if (c.expected.isEmpty())
      EXPECT_EQ(written, c.stored) << "untouched: byte for byte";
    else
      EXPECT_TRUE(written.contains(c.expected)) << written.toStdString();
  }
}

// The picture label shrinks a picture to its area and never enlarges one.
TEST(PictureLabel, ShrinksToTheAreaOnly)
{
  QScrollArea area;
  area.resize(400, 400);
  // setWidget() hands the label over to the scroll area, which deletes it, so the test must not.
  auto* label = new TPictureLabel(nullptr, true);
  area.setWidget(label);
  struct TCase
  {
    QSize picture;
    bool fit;
    QSize shown;
  };
  // For 1000 x 500 in a 400 x 400 area the tighter ratio is 400 / 1000 = 0.4, giving 400 x 200. A
  // 300 x 300 picture already fits and keeps its size, and without fitting the full 1000 x 500 is
  // shown.
  for (const TCase& c : {TCase{{1000, 500}, true, {400, 200}}, TCase{{300, 300}, true, {300, 300}},
                         TCase{{1000, 500}, false, {1000, 500}}}) {
    QPixmap picture(c.picture);
    picture.fill(Qt::red);
    label->ShowPixmap(picture, c.fit, &area);
    EXPECT_EQ(label->pixmap()->size(), c.shown);
    // A fitted label follows the size of the area; an unfitted one keeps its own, so that the area
    // can scroll over it.
    EXPECT_EQ(area.widgetResizable(), c.fit);
  }
  label->ShowPixmap(QPixmap(), true, &area);
  // pixmap() may give a null pointer or a null pixmap once the picture is gone; both count as
  // empty.
  EXPECT_TRUE(!label->pixmap() || label->pixmap()->isNull());
  EXPECT_EQ(label->sizeHint(), QSize(-1, -1));
  label->SetPreferredSize(QSize(300, 200));
  EXPECT_EQ(label->sizeHint(), QSize(300, 200));
}

// The commands of the bottom bar and the pages: the notices of slow
// options, a new UMID, and the default metadata of new Wave files stored
// and loaded again.
TEST(MetaDataDialog, CommandsNoticesUmidAndDefaults)
{
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo, "slows down file saving");
  messages->Expect(EMessageKind::kInfo, "<b>noticeably</b> slows down");
  messages->Expect(EMessageKind::kOkCancel, "do not</b> already contain", kMessageOk);
  QByteArray blob;
  TMetaDataProcessOptions options = DefaultOptions();
  ASSERT_TRUE(RunScriptedDialog(blob, options, AllMetaDataPages, false, [](TRiffMetaDataDialog& d) {
    d.m_generateMd5->click();
    // A notice for this click would appear in Unexpected(), since only one message of that kind is
    // scripted.
    d.m_generateMd5->click(); // switched off: no notice
    d.m_computeLoudness->click();
    d.toolButton_2->click();
    EXPECT_EQ(d.m_umidControl->text().size(), 64) << "a basic UMID of 32 bytes";
    EXPECT_TRUE(d.m_umidControl->text().startsWith(QStringLiteral("060A2B34")));
    EXPECT_FALSE(QUuid::fromString(d.m_uuid->text()).isNull());
    // Typed before the defaults are stored, because the text has to be among them for the second
    // dialog to load it.
    d.m_ebuDesc->setPlainText(QStringLiteral("The default description"));
    d.m_useAsDefault->click();
    return true;
  }));
  EXPECT_EQ(messages->Unexpected(), QStringList());
  // Complements the check above: that one catches messages nobody expected, this one expected
  // messages that were never shown.
  EXPECT_EQ(messages->PendingSteps(), 0);
  BextChunk stored;
  BextChunk::Read(RiffMetadata::FindChunk(blob, "bext"), stored);
  EXPECT_EQ(QByteArray::fromRawData(reinterpret_cast<const char*>(stored.umid), 4).toHex(),
            QByteArray("060a2b34"));
  EXPECT_EQ(stored.version, 2) << "loudness asked for";
  const TAudioFileFormatConfig wave(TFileTypeInfo(3, 3));
  EXPECT_TRUE(GetDefaultMetaData(wave).contains("The default description"));

  // Starts empty, so the description can only come from the defaults stored by the first dialog.
  QByteArray other;
  ASSERT_TRUE(RunScriptedDialog(other, options, AllMetaDataPages, false, [](TRiffMetaDataDialog& d) {
    d.m_loadDefault->click();
    EXPECT_EQ(d.m_ebuDesc->toPlainText(), QStringLiteral("The default description"));
    return true;
  }));
  EXPECT_TRUE(other.contains("The default description"));
}
