#pragma once
// Finds the stereo recordings kept as two mono files whose titles differ
// only by a channel mark (Take-L.wav, Take-R.wav) and joins each pair into
// one file-name union, left first. Rule 0 names the files the program
// writes itself; the rules from 1 on recognise names.
//
// One parser serves the process (FileNameUnionParser()); it is the setting
// "FileNameUnion": section "Parser", rule i in the section "uni" index i.
// GUI thread only.
#include "model/file/IFileNameUnionParser.h"
#include "model/file/TFileNameUnionRule.h"

#include <QList>

class TAudioFileNameUnionParser : public IFileNameUnionParser
{
public:
  // The default rules: "-L"/"-R" for naming, then "L"/"R" after ".", "-"
  // or "_" at the end of the title for recognition.
  TAudioFileNameUnionParser();

  TFileNameUnion UnionOfFileNames(const TFileNameList& names, bool keepSingles) const override;
  // The pairs in the names; with keepSingles every name left over follows
  // as a union of its own.
  QList<TFileNameUnion> GroupFileNames(const TFileNameList& names, bool keepSingles) const;
  // Whether a recognition rule accepts the file as the side (0 left, 1
  // right); base receives the name without the mark.
  bool FindBaseName(const TFileName& file, int side, QString* base) const;
  // The mark appended to the title of a file written for the side.
  QString GetChannelSuffix(int side) const;

  const QList<TFileNameUnionRule>& Rules() const { return m_rules; }
  void SetRules(const QList<TFileNameUnionRule>& rules) { m_rules = rules; }

  void WriteState(TTaggedOutputStream& stream, const char* section = "Parser", int index = 0) const;
  // A missing section keeps the rules as they are.
  bool RestoreState(TTaggedInputStream& stream, const char* section = "Parser", int index = 0);

private:
  QList<TFileNameUnionRule> m_rules;
};

// The process's parser.
TAudioFileNameUnionParser& FileNameUnionParser();
