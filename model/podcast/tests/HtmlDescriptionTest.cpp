// The images of HTML descriptions: the charset decides, references are
// rewritten to their server names, and only images inside the
// description's folder are taken.
#include "model/podcast/HtmlDescription.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The eight bytes of the PNG signature and four of filler, which the tests expect to be taken for
// an image.
const QByteArray kPng("\x89PNG\r\n\x1a\n0000", 12);

// Each test gets a temporary folder of its own. In it, "html" is the description's folder with two
// different cover.png files in subfolders, a logo.png and a shell script that only has an image's
// suffix, while secret.png lies one level above.
class HtmlDescription : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_folder.isValid());
    QDir(m_folder.path()).mkpath("html/pics");
    QDir(m_folder.path()).mkpath("html/other");
    Write("html/pics/cover.png", kPng);
    Write("html/other/cover.png", kPng);
    Write("html/logo.png", kPng);
    Write("html/script.sh.png", "#!/bin/sh\n");
    Write("secret.png", kPng);
  }
  void Write(const QString& name, const QByteArray& bytes)
  {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QString Path(const QString& name) const { return QDir(m_folder.path()).filePath(name); }
  // Base and limit are the same folder: references are resolved from "html" and must not lead out
  // of it.
  THtmlProcessing InHtmlFolder(bool rewrite = true) const
  {
    THtmlProcessing processing;
    processing.baseFolder = Path("html");
    processing.confineTo = processing.baseFolder;
    processing.rewrite = rewrite;
    return processing;
  }

  QTemporaryDir m_folder;
};

TEST_F(HtmlDescription, ASubfolderImageBecomesItsBareNameAndRepeatsAreListedEachTime)
{
  QByteArray html = "<p><img src=\"pics/cover.png\" width=\"10\"> and <IMG SRC = \"logo.png\"></p>\n"
                    "<img src=\"pics/cover.png\">";
  const THtmlImages images = ProcessHtmlDescription(html, InHtmlFolder());
  // Three references give three entries in the order of the text, with the repeated cover at both
  // ends.
  EXPECT_EQ(images.files,
            (QStringList{Path("html/pics/cover.png"), Path("html/logo.png"), Path("html/pics/cover.png")}));
  EXPECT_EQ(
      html,
      "<p><img src=\"cover.png\" width=\"10\"> and <IMG SRC = \"logo.png\"></p>\n<img src=\"cover.png\">");
  EXPECT_TRUE(images.refused.isEmpty());
}

TEST_F(HtmlDescription, TheCharsetDecidesAndAnUnknownOneLeavesTheTextAlone)
{
  const QByteArray body = "<img src=\"pics/cover.png\">";
  // The first row has no meta tag and falls back to utf-8. The last one shows that a charset can
  // be reported as found and still not be processed.
  const struct
  {
    QByteArray meta;
    QByteArray charset;
    bool processed;
  } cases[] = {
      {"", "utf-8", true},
      {"<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=UTF-8\">", "UTF-8", true},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">", "windows-1252",
       true},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">", "ISO-8859-1", false},
  };
  for (const auto& c : cases) {
    QByteArray html = c.meta + "\n" + body;
    EXPECT_EQ(HtmlDescriptionCharset(html), c.charset);
    const QByteArray before = html;
    const THtmlImages images = ProcessHtmlDescription(html, InHtmlFolder());
    EXPECT_EQ(images.files.size(), c.processed ? 1 : 0) << c.charset.constData();
    // Processing shortens "pics/cover.png" to "cover.png", so the text changes exactly in the rows
    // that are processed.
    EXPECT_EQ(html == before, !c.processed) << c.charset.constData();
  }
}

TEST_F(HtmlDescription, ReferencesOutsideTheFolderOrToNonImagesAreRefusedAndLeftAsTheyAre)
{
  // Four ways to fail: a relative path out of the folder, an absolute one, a script named like an
  // image, and a file that does not exist.
  QByteArray html = "<img src=\"../secret.png\"><img src=\"" + Path("secret.png").toUtf8() +
                    "\"><img src=\"script.sh.png\"><img src=\"missing.png\">";
  const QByteArray before = html;
  const THtmlImages images = ProcessHtmlDescription(html, InHtmlFolder());
  EXPECT_TRUE(images.files.isEmpty());
  // None of the four is taken, but the list of refusals holds three.
  EXPECT_EQ(images.refused.size(), 3);
  EXPECT_EQ(html, before);
}

TEST_F(HtmlDescription, TwoImagesOfOneNameGetDistinctServerNames)
{
  // Both calls share this map, so the second description knows which names are taken. The cover
  // from "other" becomes cover_2.png, while the one from "pics" gets the name it had in the first
  // description.
  QHash<QString, QString> names;
  THtmlProcessing processing = InHtmlFolder();
  processing.remoteNames = &names;
  QByteArray first = "<img src=\"pics/cover.png\">";
  QByteArray second = "<img src=\"other/cover.png\"><img src=\"pics/cover.png\">";
  EXPECT_EQ(ProcessHtmlDescription(first, processing).files.size(), 1);
  EXPECT_EQ(ProcessHtmlDescription(second, processing).files.size(), 2);
  EXPECT_EQ(first, "<img src=\"cover.png\">");
  EXPECT_EQ(second, "<img src=\"cover_2.png\"><img src=\"cover.png\">");
}

} // namespace
