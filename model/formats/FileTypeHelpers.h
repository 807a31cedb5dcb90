#pragma once
// Questions and fillings of file type records that need the format layer.
#include <QByteArray>

class TAudioFileFormatConfig;
class TFileName;
class TFileTypeInfo;

// The "iXML" payload of the record's metadata blob for Wave types (3, 22).
QByteArray GetIxmlChunk(const TFileTypeInfo& type);
// For a Wave file whose data is MPEG: the record that decodes it becomes the
// record's format, and its properties are read from the file. False when no
// registered format decodes the data.
bool AssignFromWaveFormat(TFileTypeInfo& type, const TFileName& name, const void* waveFormat);
// The record of the files the preset writes: type, format, option bytes,
// rate, bits, channels (kept when the preset matches the input), encoder
// settings and, unless cleared, its metadata and third blob.
void AssignFromFormat(TFileTypeInfo& type, const TAudioFileFormatConfig& preset, bool clearMetadata);
