#pragma once

// Montage templates: a montage file kept in the template folder of the
// kind "AudioMontage" that new montages start from. A template holds the
// montage's tracks (names, routing, channels) and set-up, and as the user
// chooses its track and output plug-ins, its clips (with their used files)
// and its markers; never notes, and every track unmuted and not soloed.

#include "framework/appkit/IInteraction.h"
#include "model/montage/TMontage.h"

#include <QString>

#include <memory>

// What the template dialog asks: the name and what the template keeps.
class TMontageTemplateRequest : public TSettingsRequest
{
public:
  explicit TMontageTemplateRequest(const TMontage& montage) : montage(montage) {}
  const TMontage& montage;
  QString name;
  TMontageReplaceOptions options;
};

// The template of the montage as the options say; it is loaded and has no
// file name.
std::unique_ptr<TMontage> BuildMontageTemplate(const TMontage& montage,
                                               const TMontageReplaceOptions& options);

// Asks for the template's name and options, then builds it; none when the
// user cancels (made stays false).
std::unique_ptr<TMontage> CreateTemplateDocument(const TMontage& montage, QString& name, bool& made);
