#include "game/battle/ui/EvilsCountUI.h"

#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace CorpsBattle {

void EvilsCountUI::Describe(Engine::TypeInfo& t) { t.Field("m_countText", &EvilsCountUI::m_countText); }

void EvilsCountUI::SetCount(int32_t newCount) {
    Engine::Text* text = m_countText.Get();
    if (!text) return;
    char buffer[16];
    int n = std::snprintf(buffer, sizeof buffer, "x%d", static_cast<int>(newCount));
    text->SetText(std::string_view(buffer, static_cast<size_t>(n)));
}

}  // namespace CorpsBattle
