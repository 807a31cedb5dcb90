#pragma once
// Merging a template's text into a current text: a template text holding
// "#Source#" rewrites the current text around it, "#Remove#" is taken out
// (alone it empties the field), and a plain template text only fills a
// current text that is empty. Works on values; any thread.
#include <QByteArray>
#include <QString>

// True when the current text changed.
bool MergeTemplateText(QString& current, const QString& templateText);
// Fixed-width 8-bit fields of the same width, read up to their first zero
// byte; a changed text is written as UTF-8, cut at the width, zero-filled
// and not terminated when full.
bool MergeTemplateField(char* target, const char* templateField, int width);
// Byte texts read as UTF-8 up to their first zero byte.
bool MergeTemplateBytes(QByteArray& target, const QByteArray& templateBytes);
