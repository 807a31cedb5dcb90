/*
 * Pins down the text form of link messages: Split cuts received bytes into fields, and Encode
 * joins the version, a name and its fields into the bytes to send.
 */
#include "engine/link/RemoteMessage.h"

#include <gtest/gtest.h>

namespace {

TEST(RemoteMessage, FieldsAreSplitAtEverySemicolon)
{
  // A final semicolon ends the last field and starts no new one, so "2;openFile;;" has three
  // fields, the last one empty. Empty input still gives one empty field.
  const struct
  {
    QByteArray bytes;
    QList<QByteArray> fields;
  } cases[] = {
      {"2;openFile;/a/b.wav;", {"2", "openFile", "/a/b.wav"}},
      {"2;openFile;/x.wav", {"2", "openFile", "/x.wav"}},         // no final ";"
      {"2;openFile;;", {"2", "openFile", ""}},                    // an empty field
      {"2;openFile;/a;b.wav;", {"2", "openFile", "/a", "b.wav"}}, // no escaping
      {"2", {"2"}},
      {"", {""}},
  };
  for (const auto& c : cases) {
    const std::optional<Remote::Message> message = Remote::Split(c.bytes);
    ASSERT_TRUE(message) << c.bytes.constData();
    EXPECT_EQ(message->fields, c.fields) << c.bytes.constData();
  }
}

TEST(RemoteMessage, APeersOverLongMessageIsRefusedWhole)
{
  EXPECT_FALSE(Remote::Split("2;openFile;" + QByteArray(Remote::kMaxMessageBytes, 'a')));
  // The prefix already holds two fields, so this makes kMaxFields + 2.
  EXPECT_FALSE(Remote::Split("2;openFile;" + QByteArray(Remote::kMaxFields, ';')));
  // The prefix has 11 bytes, so this message stays 9 bytes below the limit.
  EXPECT_TRUE(Remote::Split("2;openFile;" + QByteArray(Remote::kMaxMessageBytes - 20, 'a')));
}

TEST(RemoteMessage, AnOutgoingMessageIsTheVersionAndEveryFieldEndedBySemicolon)
{
  EXPECT_EQ(Remote::Encode("finishedFileEdit", {"/a/b.wav"}), QByteArray("2;finishedFileEdit;/a/b.wav;"));
  EXPECT_EQ(Remote::Encode(QString::fromUtf8("openFile"), {QString::fromUtf8("/m\u00fcsik.wav")}),
            QByteArray("2;openFile;/m\xc3\xbcsik.wav;"));
  // A path with ";" would reach the peer as another path: not sent.
  EXPECT_FALSE(Remote::Encode("finishedFileEdit", {"/a;b.wav"}));
}

} // namespace
