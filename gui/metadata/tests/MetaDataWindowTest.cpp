// The metadata window over a file-type record: the summary text, the
// picture and its sizing, the edit button; and pictures of every page of
// the dialog and of the window, for a person to look at.
#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/TMetaDataControl.h"
#include "gui/metadata/TPictureLabel.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "gui/metadata/tests/MetaDataTestSupport.h"
#include "model/formats/BextChunk.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The blob has an INFO list, a bext chunk, iXML and an ID3 tag. "Hall Take" stands in both INFO
// and ID3, but "Morning take in the hall" is in the bext chunk alone, so finding it in a summary
// shows that this chunk was read.
QByteArray SampleBlob()
{
  BextChunk bext;
  // Clear has to come before the fields are filled, as it would wipe them afterwards.
  BextChunk::Clear(bext);
  std::strcpy(bext.description, "Morning take in the hall");
  std::strcpy(bext.originator, "Sonmira");
  // Date and time are copied as exactly 10 and 8 characters. strcpy would add a terminating zero
  // behind them and so write one byte more.
  std::memcpy(bext.originationDate, "2026-12-30", 10);
  std::memcpy(bext.originationTime, "09:15:00", 8);
  // Broadcast Wave keeps loudness in hundredths: -2310 is -23.10 LUFS, 540 is 5.40 LU and -110 is
  // -1.10 dBTP.
  bext.loudnessValue = -2310;
  bext.loudnessRange = 540;
  bext.maxTruePeakLevel = -110;
  TId3Tag tag;
  tag.knownFrames.replace("TIT2", BuildId3FramePayload("TIT2", QString(), QStringLiteral("Hall Take")));
  tag.knownFrames.replace("TPE1", BuildId3FramePayload("TPE1", QString(), QStringLiteral("The Players")));
  // The picture is twice as wide as high, and the size checks in the tests below count on that
  // shape.
  tag.pictures << BuildId3PicturePayload("image/png", 3, QStringLiteral("Front"),
                                         PictureFile("PNG", 1000, 500, Qt::darkYellow));
  return Blob({{"LIST/INFO", InfoContent({{"INAM", "Hall Take"}, {"IART", "The Players"}})},
               {"bext", BextChunk::BuildPayload(bext, "A=PCM,F=48000,W=24,M=stereo")},
               {"iXML", "<?xml version=\"1.0\"?>\n<BWFXML>\n<USER>Take 3</USER>\n</BWFXML>"},
               {"id3 ", tag.ToBytes()}});
}

// Saves a picture of the widget as name.png in the screenshot directory. A failed save fails the
// test but lets it go on to the next picture.
void Keep(QWidget& widget, const QString& name)
{
  // Saving doesn't create directories, so the path is made first; mkpath also succeeds when it
  // exists already.
  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  // Pending layout and paint events are delivered before the grab, so that the picture shows the
  // widget's current state.
  QApplication::processEvents();
  EXPECT_TRUE(widget.grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
}

} // namespace

TEST(MetaDataWindow, ShowsTheSummaryAndThePicture)
{
  // The window is handed this record's address, so the record is declared first and destroyed
  // after the window.
  TFileTypeInfo record(3, 3);
  record.properties.SetMetadata(SampleBlob());
  TMetaDataControl window(nullptr, true);
  window.resize(600, 300);
  window.show();
  window.ShowFileType(&record, 48000);
  const QString text = window.Preview()->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Hall Take"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Morning take in the hall")));
  EXPECT_FALSE(window.Picture().isNull());
  EXPECT_FALSE(window.PictureLabel()->isHidden());
  // Called directly so that the sizes are worked out from the window's size now, without waiting
  // for an event.
  window._UpdateSizes();
  // The window is 600 by 300, so half its width and its whole height are both 300.
  EXPECT_EQ(window.PictureLabel()->PreferredSize(), QSize(300, 300)) << "half the width, the whole height";
  Keep(window, QStringLiteral("metadata-window"));

  window.SetVertical(true);
  window.resize(400, 600);
  window._UpdateSizes();
  // At the full width of 400 a picture of 1000 by 500 is 200 high, less than the 300 that half the
  // window's height would give.
  EXPECT_EQ(window.PictureLabel()->PreferredSize(), QSize(400, 200));

  // Without a record the text is emptied and the picture hidden, while the edit button keeps its
  // corner and is disabled.
  window.ShowFileType(nullptr, 0);
  EXPECT_TRUE(window.Preview()->toPlainText().isEmpty());
  EXPECT_EQ(window.Preview()->viewport()->property("BackgroundDisplayOptions").toInt(), 2);
  EXPECT_TRUE(window.PictureLabel()->isHidden());
  EXPECT_EQ(window.Preview()->EditButton()->pos(), QPoint(4, 4));
  EXPECT_FALSE(window.Preview()->EditButton()->isEnabled()) << "no audio file is active";
}

// The Info page's variant: picture above the text, no edit button, the
// caption "Meta-Data" behind the empty pane; a montage shows what its
// output format writes.
TEST(MetaDataWindow, TheInfoPageVariantShowsThePictureAboveAndNoButton)
{
  TMetaDataControl pane(nullptr, false);
  pane.resize(400, 600);
  pane.show();
  EXPECT_EQ(pane.Preview()->EditButton(), nullptr);
  EXPECT_EQ(pane.Preview()->viewport()->property("_zid_BackgroundIconCaption").toString(), "Meta-Data");
  pane.ShowDocument(nullptr);
  EXPECT_TRUE(pane.Preview()->IsEmpty());
  Keep(pane, QStringLiteral("metadata-info-pane-empty"));

  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Session"));
  // A montage's metadata sits in its output format, so the blob is stored there before the
  // document is shown.
  montage.Properties().outputFormat.SetMetadata(SampleBlob());
  pane.ShowDocument(&montage);
  // Anything ShowDocument has queued gets to run before the text is read.
  QApplication::processEvents();
  const QString text = pane.Preview()->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Morning take in the hall"))) << text.toStdString();
  // An assertion that ends the test, because the size and position checks below mean nothing
  // without a picture.
  ASSERT_FALSE(pane.Picture().isNull());
  pane._UpdateSizes();
  EXPECT_EQ(pane.PictureLabel()->PreferredSize(), QSize(400, 200)) << "the whole width, half the height";
  // The new preferred size reaches the children's geometry through layout events, which must run
  // before the positions are compared.
  QApplication::processEvents();
  EXPECT_LT(pane.PictureLabel()->geometry().bottom(), pane.Preview()->geometry().top()) << "picture above";
  Keep(pane, QStringLiteral("metadata-info-pane"));
}

// Every page and sub-page of the dialog, filled from a blob.
TEST(MetaDataWindow, PicturesOfEveryPageOfTheDialog)
{
  QByteArray blob = SampleBlob();
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  RunScriptedDialog(blob, options, AllMetaDataPages, false, [](TRiffMetaDataDialog& d) {
    d.show();
    // The names follow the order of the tabs, since the tab index is also the index into this
    // list. The BWF and ID3 tabs take their file names from their own lists of sub-pages instead.
    const char* pages[] = {"riff", "bwf", "ixml", "axml", "cart", "extra", "id3"};
    for (int page = 0; page < 7; ++page) {
      d.m_tabs->setCurrentIndex(page);
      // The loop index is compared with EMetaDataTab values, so a tab's position must equal its
      // enum value; otherwise the sub-pages would be looked for on the wrong tab.
      if (page == int(EMetaDataTab::kBwf)) {
        const char* subPages[] = {"basics", "umid", "loudness"};
        for (int sub = 0; sub < 3; ++sub) {
          d.m_bwfTabGroup->setCurrentIndex(sub);
          Keep(d, QStringLiteral("metadata-dialog-bwf-") + QLatin1String(subPages[sub]));
        }
      } else if (page == int(EMetaDataTab::kId3)) {
        const char* subPages[] = {"v1", "v2", "lyrics", "picture"};
        for (int sub = 0; sub < 4; ++sub) {
          d.m_id3Tabs->setCurrentIndex(sub);
          Keep(d, QStringLiteral("metadata-dialog-id3-") + QLatin1String(subPages[sub]));
        }
      } else {
        Keep(d, QStringLiteral("metadata-dialog-") + QLatin1String(pages[page]));
      }
    }
    // False presses Cancel. The test is about the pictures, so what the dialog would store is of
    // no interest.
    return false;
  });
}

// The dialog of MP3 and AAC files: the ID3 page alone.
TEST(MetaDataWindow, PictureOfTheId3OnlyDialog)
{
  QByteArray blob = SampleBlob();
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  // The sample blob still holds its RIFF chunks here; the page mask and the true flag are what
  // limit the dialog to ID3.
  RunScriptedDialog(blob, options, kId3Page, true, [](TRiffMetaDataDialog& d) {
    d.show();
    Keep(d, QStringLiteral("metadata-dialog-id3-only"));
    return false;
  });
}
