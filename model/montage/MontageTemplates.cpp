#include "model/montage/MontageTemplates.h"
#include "framework/appkit/TSettingsRequestType.h"

// The dialogs this file asks for.
const TSettingsRequestType<TMontageTemplateRequest>
    kMontageTemplateRequestType("model/montage: montage template");

namespace {

// The copies of template content: the set-up, then what the options keep.
constexpr int kTemplateCopyMode = 1;

} // namespace

std::unique_ptr<TMontage> BuildMontageTemplate(const TMontage& montage, const TMontageReplaceOptions& options)
{
  auto made = std::make_unique<TMontage>(montage, nullptr);
  made->ReplaceContent(montage, kTemplateCopyMode, nullptr, options.keepMarkers, false, &options, true, true);
  made->Flags().loaded = true;
  return made;
}

std::unique_ptr<TMontage> CreateTemplateDocument(const TMontage& montage, QString& name, bool& made)
{
  made = false;
  TMontageTemplateRequest request(montage);
  if (!g_interaction->EditSettings(request))
    return nullptr;
  name = request.name;
  made = true;
  return BuildMontageTemplate(montage, request.options);
}
