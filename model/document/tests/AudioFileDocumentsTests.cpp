// Opening the audio files that a montage names: all of them as documents,
// or none that the call opened itself.
#include "model/document/AudioFileDocuments.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <gtest/gtest.h>

using namespace savefixtures;

TEST(AudioFileDocuments, AFileThatIsNoAudioFileClosesOnlyWhatTheCallOpened)
{
  InstallAudioFormats();
  BuildKnownExtensionLists();
  TWaveFactory factory;
  TDocManager& manager = TDocManager::Instance();
  manager.RegisterFactory(&factory);
  const QString folder = TTestEnvironment::NewFolder("open-several");
  const TFileName a(folder + "/a.wav");
  const TFileName b(folder + "/b.wav");
  const TFileName c(folder + "/c.txt");
  ASSERT_TRUE(WriteSineWave(a, 2, 1000, 44100));
  ASSERT_TRUE(WriteSineWave(b, 1, 1000, 44100));
  ASSERT_TRUE(TTestEnvironment::WriteFile(c.qString(), "no audio here"));

  QList<TWave*> first;
  // Opening a beforehand gives the next call one document it finds open and one it has to open
  // itself.
  TResult<int> opened = OpenAudioFilesAsDocuments({a}, first, false);
  ASSERT_TRUE(opened.IsOk()) << opened.Error().text.toStdString();
  ASSERT_EQ(opened.Value(), 1);
  TWave* aDocument = first.first();

  QList<TWave*> documents;
  // The text file stands last, so the failure comes with a and b listed ahead of it.
  opened = OpenAudioFilesAsDocuments({a, b, c}, documents, false);
  ASSERT_FALSE(opened.IsOk());
  EXPECT_TRUE(opened.Error().text.contains("c.txt")) << opened.Error().text.toStdString();
  EXPECT_TRUE(documents.isEmpty());
  EXPECT_EQ(manager.FindDocument(a), aDocument) << "what was open stays open";
  EXPECT_EQ(manager.FindDocument(b), nullptr) << "what the call opened is closed again";

  // The count includes the document that was already open, and the list left empty by the failure
  // is used again.
  opened = OpenAudioFilesAsDocuments({a, b}, documents, false);
  ASSERT_TRUE(opened.IsOk());
  EXPECT_EQ(opened.Value(), 2);
  EXPECT_EQ(documents.first(), aDocument);

  // The list holds both documents, among them the one in first, so each is deleted once. The
  // factory is a local object and has to be unregistered before it goes out of scope.
  for (TWave* document : documents)
    delete document;
  TAudioFile::DeletePendingAudioFiles();
  manager.UnregisterFactory(&factory);
}

TEST(AudioFileDocuments, TheKindOfADocumentIsItsFactoryKeyByteForByte)
{
  InstallAudioFormats();
  BuildKnownExtensionLists();
  TWaveFactory factory;
  TDocManager& manager = TDocManager::Instance();
  manager.RegisterFactory(&factory);
  const QString folder = TTestEnvironment::NewFolder("kinds");
  const TFileName a(folder + "/a.wav");
  const TFileName b(folder + "/b.wav");
  ASSERT_TRUE(WriteSineWave(a, 2, 1000, 44100));
  ASSERT_TRUE(WriteSineWave(b, 1, 1000, 44100));
  QList<TWave*> documents;
  ASSERT_TRUE(OpenAudioFilesAsDocuments({a, b}, documents, false).IsOk());
  ASSERT_EQ(documents.size(), 2);

  const QByteArray key = factory.Id();
  // An empty key would equal the kind of a document without a factory, and changing its last byte
  // below would be out of range.
  ASSERT_FALSE(key.isEmpty());
  // Another factory with a key that is the same but for its length, or one
  // byte, makes documents of another kind.
  TDocFactory longer("Wave", factory.DocType(), key + '\0');
  QByteArray changed = key;
  // Flipping the lowest bit keeps the length, so only a comparison of the bytes can tell the keys
  // apart.
  changed[changed.size() - 1] = char(changed.back() ^ 1);
  TDocFactory otherByte("Wave", factory.DocType(), changed);
  TDocument ofLonger(&longer, "longer");
  TDocument ofOtherByte(&otherByte, "other");
  TDocument withoutFactory(nullptr, "none");

  EXPECT_TRUE(documents[0]->IsSameKind(*documents[1]));
  EXPECT_TRUE(documents[0]->HasKind(key));
  // Pairs a document with the kind it should answer to; the first differs by a trailing zero byte,
  // which a C string comparison would miss.
  const struct
  {
    const TDocument* other;
    QByteArray kind;
  } others[] = {{&ofLonger, key + '\0'}, {&ofOtherByte, changed}, {&withoutFactory, QByteArray()}};
  // Kinds are compared both ways round, since the answer must not depend on which document is
  // asked.
  for (const auto& other : others) {
    EXPECT_FALSE(documents[0]->IsSameKind(*other.other)) << other.kind.toHex().toStdString();
    EXPECT_FALSE(other.other->IsSameKind(*documents[0]));
    EXPECT_FALSE(documents[0]->HasKind(other.kind)) << other.kind.toHex().toStdString();
    EXPECT_TRUE(other.other->HasKind(other.kind));
  }
  // The document manager finds an open file by the kind asked for.
  TDocFactory sameKey("Wave", factory.DocType(), key);
  // sameKey was never registered and is another object than factory, so finding a shows that keys
  // are compared, not addresses.
  EXPECT_EQ(manager.FindDocument(a, &sameKey), documents[0]);
  EXPECT_EQ(manager.FindDocument(a, &longer), nullptr);

  for (TWave* document : documents)
    delete document;
  TAudioFile::DeletePendingAudioFiles();
  manager.UnregisterFactory(&factory);
}
