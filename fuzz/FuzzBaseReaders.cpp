// Fuzz entries of the base layers: configuration text, tagged streams and
// XML, attribute and object archives, translations.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FBinArchive.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/files/FXmlArchive.h"
#include "foundation/base/files/FXmlDocument.h"
#include "foundation/base/files/FXmlParser.h"
#include "foundation/base/files/FXmlParser2.h"
#include "foundation/base/files/XmlHandler.h"
#include "foundation/base/host/ITranslationReceiver.h"
#include "foundation/base/host/TranslationReader.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <string>

namespace {

// Feeds arbitrary bytes to one family of readers per entry and, in several of them, writes
// whatever was accepted and reads it a second time. Refused input just ends the case;
// FuzzCheckFailed is kept for accepted data that then fails its round trip. Load prepares the
// memory stream for the entries that read from one, and its rewind is needed because writing
// leaves the position at the end, where a reader would find nothing. Entries that try several
// stream readers load a new stream for each, so no reader starts where another stopped.
void Load(FMemoryStream& stream, const QByteArray& bytes)
{
  stream.writeRaw(bytes.constData(), bytes.size());
  stream.rewind();
}

// Parses every element's content in a context of its own, as the readers of
// nested records do.
class TNestingParser : public FXmlParser
{
public:
  using FXmlParser::FXmlParser;

protected:
  // The conditional covers the whole "or": an empty element or an odd first name byte returns true
  // at once, and only the rest call parseContent from inside the callback. So "a" (0x61) does not
  // descend here, while "b" (0x62) does, with the same context pointer it was given.
  bool startElement(const char* name, const FXmlAttributeList& attributes, bool empty, void* context) override
  {
    m_attributes += attributes.size();
    return empty || (name[0] & 1) ? true : parseContent(context);
  }

private:
  size_t m_attributes = 0;
};

class TTranslationSink : public ITranslationReceiver
{
public:
  std::int32_t addLanguage(const char*, const char16_t*) override { return kTaken; }
  std::int32_t addString(const char16_t*, const char*, const char16_t*) override
  {
    // The count rises before the test, so string 100000 is still taken and string 100001 stops the
    // reading. This bounds the work one input can cause.
    return ++m_strings > 100000 ? kStopReading : kTaken;
  }

private:
  int m_strings = 0;
};

} // namespace

void FuzzConfigText(const uint8_t* data, size_t size)
{
  TConfig config;
  if (!config.BuildFromTextBlock(FuzzBytes(data, size)))
    return;
  // What reads writes back to the same configuration.
  TConfig back;
  if (!back.BuildFromTextBlock(config.GetAsBlock()))
    FuzzCheckFailed("configuration text written from a read one does not read");
  // Compares the parsed configurations, not the texts, so input whose layout differs from what
  // GetAsBlock writes still passes.
  if (back != config)
    FuzzCheckFailed("configuration text does not write back what was read");
}

void FuzzTaggedStream(const uint8_t* data, size_t size)
{
  const QByteArray bytes = FuzzBytes(data, size);
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes, TTaggedStream::kNoAutoDelete,
                            TTaggedInputStream::kNoThrow, TTaggedInputStream::kNoChecksum);
  try {
    // Only the constructor is exercised here. An exception is an accepted outcome, and the checks
    // below use the non-throwing stream alone.
    TTaggedInputStream throwing(TTaggedStream::kBinaryMode, bytes, TTaggedStream::kNoAutoDelete,
                                TTaggedInputStream::kThrow, TTaggedInputStream::kCheck);
  } catch (...) {
  }
  if (!stream.IsValid())
    return;
  // Whatever reads writes, in either form, to a stream that reads again.
  for (TTaggedStream::EStreamMode mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedOutputStream out(mode, stream.GetHeaderText());
    // Copies the children of the current section one by one, since the new stream already has a
    // section of its own to hold them.
    for (const auto& section : stream.GetCurrentSection()->Children())
      out.CopySection(section);
    // Writing has to be closed before the bytes are taken for the second read.
    out.CloseWriting();
    TTaggedInputStream again(mode, out.GetAsByteArray());
    if (!again.IsValid())
      FuzzCheckFailed("a tagged stream written from a read one does not read");
  }
}

void FuzzXml(const uint8_t* data, size_t size)
{
  const QByteArray bytes = FuzzBytes(data, size);
  {
    FMemoryStream stream;
    Load(stream, bytes);
    FXmlDocument document;
    if (document.load(stream)) {
      FMemoryStream saved;
      FXmlDocument again;
      if (document.save(saved)) {
        saved.rewind();
        if (!again.load(saved))
          FuzzCheckFailed("an XML document saved from a read one does not read");
      }
    }
  }
  {
    FMemoryStream stream;
    Load(stream, bytes);
    TNestingParser parser(stream);
    parser.parse();
  }
  {
    FMemoryStream stream;
    Load(stream, bytes);
    // The parser gets a bare pointer, so the handler is declared first and outlives it.
    IPtr<XmlHandler> handler = IPtr<XmlHandler>::adopt(new XmlHandler);
    FXmlParser2 parser(handler.get(), "UTF-8");
    parser.parse(stream);
  }
}

void FuzzAttributeArchive(const uint8_t* data, size_t size)
{
  FMemoryStream stream;
  Load(stream, FuzzBytes(data, size));
  IPtr<FAttributes> tree = owned(new FAttributes);
  if (!FXmlArchive(stream).readDocument("Doc", *tree))
    return;
  FMemoryStream written;
  if (!FXmlArchive(written).writeDocument("Doc", *tree))
    return;
  written.rewind();
  IPtr<FAttributes> again = owned(new FAttributes);
  if (!FXmlArchive(written).readDocument("Doc", *again))
    FuzzCheckFailed("an attribute archive written from a read one does not read");
}

void FuzzBinArchive(const uint8_t* data, size_t size)
{
  const QByteArray bytes = FuzzBytes(data, size);
  {
    FMemoryStream stream;
    Load(stream, bytes);
    IPtr<FAttributes> tree = owned(new FAttributes);
    FBinArchive(stream, false).readAttributes(*tree);
  }
  {
    // Inside an object archive, whose objects the tree may embed.
    FMemoryStream stream;
    Load(stream, bytes);
    FSimpleArchive archive(&stream, 0);
    IPtr<FAttributes> tree = owned(new FAttributes);
    // Only a tree that was read successfully is written; the output is not read back, so this
    // exercises the writer alone.
    if (tree->readArchive(archive)) {
      FMemoryStream written;
      FSimpleArchive out(&written, 1);
      tree->writeArchive(out);
    }
  }
}

void FuzzSimpleArchive(const uint8_t* data, size_t size)
{
  FMemoryStream stream;
  Load(stream, FuzzBytes(data, size));
  FSimpleArchive archive(&stream, 0);
  // A null object does not end the loop; only a stream error or the 64th pass does, which bounds
  // input that keeps yielding nothing.
  for (int i = 0; i < 64 && archive.getError() != FArchive::kStreamError; ++i) {
    IPtr<CmObject> object = IPtr<CmObject>::adopt(archive.readObject("CmObject"));
    if (object) {
      FMemoryStream written;
      FSimpleArchive out(&written, 1);
      out.writeObject(object.get());
    }
  }
}

void FuzzTranslation(const uint8_t* data, size_t size)
{
  // Reads the same bytes under both settings, with a new sink each time so the string count starts
  // from zero.
  for (bool languageNames : {true, false}) {
    TTranslationSink sink;
    std::string error;
    TranslationReader::read(sink, data, std::int32_t(size), languageNames, false, error);
  }
}
