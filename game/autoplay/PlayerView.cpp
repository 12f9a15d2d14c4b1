#include "game/autoplay/PlayerView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/characters/FarmersCircle.h"
#include "game/battle/characters/ItemBase.h"
#include "game/battle/characters/PlayerChara2nd.h"
#include "game/battle/core/CharaLife.h"
#include "game/battle/core/CorpsGameMaster.h"
#include "game/battle/corps/CorpsFormation.h"
#include "game/battle/corps/CorpsUnit.h"
#include "game/battle/corps/FormationFive.h"
#include "game/battle/monsters/MonsterBoximon.h"
#include "game/battle/ui/ResultScreenUI.h"
#include "game/battle/ui/RotationButton.h"

namespace Autoplay {

namespace {
using CorpsBattle::CorpsGameMaster;

float LifeOf(const CorpsBattle::CharaLife* life) { return life ? life->GetValue() : 0.0f; }

float LifeOf(const Engine::GameObject* go) { return go ? LifeOf(go->GetComponent<CorpsBattle::CharaLife>()) : 0.0f; }

bool Active(const Engine::GameObject* go) { return go && go->activeInHierarchy(); }

// What a walk of the active trees reaches: a live component whose object and every object
// above it are active in the hierarchy.
bool Reached(const Engine::Component* c) {
    if (!c || c->IsDestroyed()) return false;
    for (const Engine::Transform* t = &c->transform(); t; t = t->parent())
        if (!t->gameObject().activeInHierarchy()) return false;
    return true;
}

PlayerView::Screen ScreenOf(const CorpsGameMaster& master) {
    using Screen = PlayerView::Screen;
    if (master.currPlayingMode() != CorpsGameMaster::PlayingMode::Game) return Screen::Loading;
    if (Active(master.tutorialHand())) return Screen::TapToStart;
    if (master.gameStatus() == CorpsGameMaster::GameStatus::Playing) return Screen::Playing;
    const CorpsBattle::ResultScreenUI* result = master.resultScreen();
    if (result && Active(&result->gameObject())) return Screen::Result;
    if (Active(master.failedScreen())) return Screen::Failed;
    return Screen::Ending;
}
}  // namespace

PlayerView::PlayerView() {
    rows.reserve(8);
    rings.reserve(16);
    monsters.reserve(32);
    weapons.reserve(16);
    m_circles.reserve(16);
    m_items.reserve(32);
}

int PlayerView::soldierCount() const {
    int n = 0;
    for (size_t i = 0; i + 1 < rows.size(); ++i) n += rows[i].soldiers;
    return n;
}

void PlayerView::Refresh() {
    rows.clear();
    rings.clear();
    monsters.clear();
    weapons.clear();
    fighting = recruiting = rotationButtonShown = false;
    stragglers = 0;
    screenSize = Engine::Screen::size();
    const CorpsGameMaster* master = CorpsGameMaster::Instance();
    if (!master) {
        screen = Screen::Loading;
        return;
    }
    screen = ScreenOf(*master);

    if (const CorpsBattle::CorpsUnit* unit = CorpsBattle::CorpsUnit::Instance()) {
        corpsPosition = unit->transform().position();
        corpsForward = unit->transform().forward();
        corpsSize = unit->corpsBoxSize();
        fighting = unit->IsFighting();
        recruiting = unit->state() == CorpsBattle::CorpsUnit::State::TransferToGroup;
    }
    if (const CorpsBattle::PlayerChara2nd* hero = master->PlayerChara()) heroPosition = hero->transform().position();
    if (const CorpsBattle::CorpsFormation* formation = master->GetCorpsFormation()) {
        for (const auto& row : formation->rows()) {
            RowSeen& seen = rows.emplace_back();
            seen.colorId = row->m_colorId;
            seen.lowest = 1.0f;
            float sum = 0.0f;
            for (const auto& one : row->m_soldiersList) {
                const Engine::GameObject* chara = one->m_chara.Get();
                const float life = LifeOf(chara);
                if (chara && life > 0.0f && (chara->transform().position() - one->m_position).Length() > STRAGGLING)
                    ++stragglers;
                sum += life;
                seen.lowest = std::min(seen.lowest, life);
                ++seen.soldiers;
            }
            seen.life = seen.soldiers > 0 ? sum / static_cast<float>(seen.soldiers) : 0.0f;
        }
    }

    for (const auto& handle : master->evils()) {
        const Engine::GameObject* go = handle.Get();
        const CorpsBattle::MonsterBoximon* monster = go ? go->GetComponent<CorpsBattle::MonsterBoximon>() : nullptr;
        if (!monster) continue;
        MonsterSeen& seen = monsters.emplace_back();
        seen.position = go->transform().position();
        seen.forward = go->transform().forward();
        const CorpsBattle::CharaLife* life = go->GetComponent<CorpsBattle::CharaLife>();
        seen.life = LifeOf(life);
        seen.maxLife = life ? life->MaxLife() : 0.0f;
        seen.groupId = monster->groupId();
        seen.awake = monster->m_state != CorpsBattle::MonsterBoximon::State::Idle;
    }

    // The walk of the whole scene is made again only when the order of what it finds may
    // have changed, or something new may be found.
    Engine::World& world = Engine::World::Current();
    if (&world != m_gatheredWorld || world.layoutEpoch() != m_gatheredLayout ||
        CorpsBattle::FarmersCircle::madeCount() != m_gatheredCircles ||
        CorpsBattle::ItemBase::madeCount() != m_gatheredItems) {
        m_circles.clear();
        m_items.clear();
        world.ForEachRoot([this](Engine::GameObject& root) { Gather(root); });
        m_gatheredWorld = &world;
        m_gatheredLayout = world.layoutEpoch();
        m_gatheredCircles = CorpsBattle::FarmersCircle::madeCount();
        m_gatheredItems = CorpsBattle::ItemBase::madeCount();
    }
    for (const auto& handle : m_circles) {
        const CorpsBattle::FarmersCircle* circle = handle.Get();
        if (!Reached(circle) || !circle->IsWaiting()) continue;
        RingSeen& seen = rings.emplace_back();
        seen.position = circle->transform().position();
        seen.colorId = circle->ModelId();
        seen.farmers = static_cast<int>(circle->objFarmersList().size());
    }
    for (const auto& handle : m_items) {
        const CorpsBattle::ItemBase* item = handle.Get();
        if (!Reached(item)) continue;
        // Arrows in flight are items too; only swords and bows lie waiting.
        const auto kind = item->GetKind();
        if (item->isEquipped() || kind == CorpsBattle::ItemBase::Kind::None) continue;
        weapons.push_back({item->transform().position(), kind == CorpsBattle::ItemBase::Kind::Bow});
    }
    // Only values leave this function; the lists hold handles, read again each frame.

    const CorpsBattle::RotationButton* button = master->rotationButton();
    const Engine::RectTransform* rt = button ? button->buttonRT() : nullptr;
    if (rt && button->isShowing() && Active(&rt->gameObject())) {
        Engine::Vec2 corners[4];
        rt->GetWorldCorners(corners);
        const Engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        // Still sliding in: a finger would miss it.
        const float margin = 4.0f;
        rotationButtonShown = corners[0].x >= -margin && corners[2].x <= screenSize.x + margin &&
                              corners[0].y >= -margin && corners[2].y <= screenSize.y + margin;
        rotationButton = centre;
    }
}

void PlayerView::Gather(Engine::GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->IsDestroyed()) continue;
        if (auto* circle = Engine::ComponentCast<CorpsBattle::FarmersCircle>(c.get()))
            m_circles.push_back(circle);
        else if (auto* item = Engine::ComponentCast<CorpsBattle::ItemBase>(c.get()))
            m_items.push_back(item);
    }
    for (Engine::Transform* child : go.transform().children()) Gather(child->gameObject());
}

}  // namespace Autoplay
