// The sections whose contents other folders build: the montage's View,
// Edit, Process, Fade and Envelope sections and the podcast's Edit section. A registered
// builder makes the section; without one it is made empty, under its key,
// and shown for the documents it serves, so that the tabs already behave as
// they will.
#include "framework/appkit/TDocFactory.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/RibbonSectionBuilders.h"
#include "gui/ribbon/TRibbonControl.h"

void TRibbonControl::CreateLaterSections(int tab)
{
  const struct
  {
    const char* name;
    int tab;
    int key;
    int docTypes; // the document types it is shown for; 0: never
  } sections[] = {
      {"MontageView", kTabView, kKeyMontageView, kDocTypeAudioMontage},
      {"EditMontage", kTabEdit, kKeyEditMontage, kDocTypeAudioMontage},
      {"EditPodcast", kTabEdit, kKeyEditPodcast, kDocTypePodcast},
      {"MontageProcess", kTabProcess, kKeyMontageProcess, 0},
      {"MontageFade", kTabFade, kKeyMontageFade, kDocTypeAudioMontage},
      {"MontageEnvelope", kTabEnvelope, kKeyMontageEnvelope, kDocTypeAudioMontage},
  };
  for (const auto& s : sections) {
    if (s.tab != tab)
      continue;
    if (const TRibbonSectionBuilder build = RibbonSectionBuilderOf(s.name)) {
      if (TRibbonSectionConfigure configure = build(*this))
        m_configureHooks[s.tab] << std::move(configure);
      continue;
    }
    TRibbonSection* section = AddSection(s.name, s.tab, kContentSection);
    section->hide();
    m_sections.insert(s.key, section);
    const int key = s.key, docTypes = s.docTypes;
    m_configureHooks[s.tab] <<
        [this, key, docTypes](QObject* document) { return ShowSectionFor(key, document, docTypes); };
  }
}
