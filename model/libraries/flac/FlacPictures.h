#pragma once
// A FLAC file's pictures travel with its comments as Ogg Vorbis files carry
// theirs: each picture block as a "METADATA_BLOCK_PICTURE" comment whose
// value is the block's bytes in base64. So a picture read from a FLAC file
// is written back by a save, and goes into an Ogg Vorbis file saved from it.
#include <FLAC/metadata.h>

#include <string>

// The comment's name, as the comment rule writes it.
inline constexpr char kPictureCommentName[] = "METADATA_BLOCK_PICTURE";

// "METADATA_BLOCK_PICTURE=<base64 of the block>" for a picture block.
std::string PictureCommentOf(const FLAC__StreamMetadata_Picture& picture);

// Whether the text is a picture comment (its name in any case).
bool IsPictureComment(const char* text);

// The picture block of a picture comment; null when the value is not base64
// of a whole, legal picture block (a damaged comment is left out, never
// handed to the encoder, which would refuse the whole file for it).
FLAC__StreamMetadata* PictureBlockOfComment(const char* text);
