#pragma once
// The image writer of the recorder entries: it turns a disc layout into the
// disc kit's description and CD-Text and hands the montage audio to the kit
// sector by sector while it writes; for the virtual test devices it
// simulates the writing, reading all audio and reporting progress as the
// kit would. One disc is written at a time in the process.
#include <QByteArray>
#include <QString>

class QTextCodec;
class TWriteCdTask;
struct TDiscLayout;

// Serves the writing entry of the kit callback table. Main thread, at start.
void InstallCdWritingAnswers();
void RemoveCdWritingAnswers();

// Writes the layout with the task's recorder and options (on the task's
// thread); an ECdWriteResult code.
int WriteAudioDisc(const TDiscLayout& layout, TWriteCdTask& task);

// An 8-bit text taken as UTF-8, converted with the codec (Latin-1 when
// none), cut so that it fits a field of `size` bytes with its zero.
void ConvertCdTextField(const QByteArray& text, char* field, int size, QTextCodec* codec);
