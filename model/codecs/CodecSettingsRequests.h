#pragma once
// What the codecs' settings and metadata slots let the user edit in the
// dialogs above them (IInteraction::EditSettings): the built-in encoders'
// settings and the Vorbis comments. The window id is the one the format
// library was handed: the answer finds the window the dialog belongs over.
// Each request is edited in place, and only a confirmed dialog changes it.
// Main thread.
#include "foundation/core/TTagStringSet.h"
#include "framework/appkit/IInteraction.h"
#include "model/formats/TagTable.h"

#include <QByteArray>
#include <QSharedPointer>

#include <cstdint>

class TContextualVariableSet;
class TSamplePattern;
struct TAacEncoderSettings;
struct TFlacEncoderSettings;
struct TOggEncoderSettings;

// The settings record of an encoder; each record is a request type of its
// own.
template <class Settings> class TEncoderSettingsRequest : public TSettingsRequest
{
public:
  TEncoderSettingsRequest(int64_t windowId, Settings& settings) : windowId(windowId), settings(settings) {}
  int64_t windowId;
  Settings& settings;
};
using TFlacSettingsRequest = TEncoderSettingsRequest<TFlacEncoderSettings>;
using TOggSettingsRequest = TEncoderSettingsRequest<TOggEncoderSettings>;

class TWavPackModeRequest : public TSettingsRequest
{
public:
  TWavPackModeRequest(int64_t windowId, int32_t& mode) : windowId(windowId), mode(mode) {}
  int64_t windowId;
  int32_t& mode; // 0 fast, 1 high, 2 very high
};

// The 144-byte MPEG-1 Layer 2 settings block, for audio of the source's
// pattern.
class TMp2SettingsRequest : public TSettingsRequest
{
public:
  TMp2SettingsRequest(int64_t windowId, const TSamplePattern& source, QByteArray& block)
      : windowId(windowId), source(source), block(block)
  {
  }
  int64_t windowId;
  const TSamplePattern& source;
  QByteArray& block;
};

// The 44-byte MP3 settings block, for audio of the source's pattern.
class TMp3SettingsRequest : public TSettingsRequest
{
public:
  TMp3SettingsRequest(int64_t windowId, const TSamplePattern& source, QByteArray& block)
      : windowId(windowId), source(source), block(block)
  {
  }
  int64_t windowId;
  const TSamplePattern& source;
  QByteArray& block;
};

// The AAC encoder settings, for audio of the source's pattern (its rate and
// channels decide the bit rates offered).
class TAacSettingsRequest : public TSettingsRequest
{
public:
  TAacSettingsRequest(int64_t windowId, const TSamplePattern& source, TAacEncoderSettings& settings)
      : windowId(windowId), source(source), settings(settings)
  {
  }
  int64_t windowId;
  const TSamplePattern& source;
  TAacEncoderSettings& settings;
};

// The metadata editor of the formats whose metadata blob holds RIFF chunks
// (MP3 and AAC: their ID3 tags as chunks), for a preset of the file type;
// a confirmed change is in blob.
class TMetaDataChunksRequest : public TSettingsRequest
{
public:
  TMetaDataChunksRequest(int64_t windowId, int32_t fileType, QByteArray& blob)
      : windowId(windowId), fileType(fileType), blob(blob)
  {
  }
  int64_t windowId;
  int32_t fileType;
  QByteArray& blob;
};

// The generic tag editor over the rows; a confirmed change is in result.
// The context names the variables the editor offers; a format dialog that
// the editor opens from offers its own instead.
class TTagEditRequest : public TSettingsRequest
{
public:
  TTagEditRequest(int64_t windowId, const TTagTable& rows, const TTagStringSet<char16_t>& current,
                  TTagStringSet<char16_t>& result, QSharedPointer<TContextualVariableSet> context)
      : windowId(windowId), rows(rows), current(current), result(result), context(std::move(context))
  {
  }
  int64_t windowId;
  const TTagTable& rows;
  const TTagStringSet<char16_t>& current;
  TTagStringSet<char16_t>& result;
  QSharedPointer<TContextualVariableSet> context;
};

// The ID3 tags of an MPEG audio file's metadata blob ("id3 " and "id31"),
// edited in the metadata dialog with its ID3 page alone; a confirmed change
// is in the blob.
class TId3EditRequest : public TSettingsRequest
{
public:
  TId3EditRequest(int64_t windowId, QByteArray& blob) : windowId(windowId), blob(blob) {}
  int64_t windowId;
  QByteArray& blob;
};
