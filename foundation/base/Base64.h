#pragma once

class String;

// Replaces the string's text by the Base64 encoding (standard alphabet, "="
// padding, no line breaks) of its 8-bit text. False when the string is empty
// or no buffer could be had; the string is then unchanged.
bool Base64Encode(String& string);
