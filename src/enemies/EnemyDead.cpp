/*
 * Settles what an enemy's death yields. OnDead first credits the score if the latest hit came from
 * an object with a PlayerManager, then makes one draw, which dropFor turns into a pick-up template
 * to instantiate where the enemy died. The two steps are independent, so a kill without a score
 * can still leave a pick-up.
 */
#include "enemies/EnemyDead.h"

#include "aircraft/FlightSystem.h"
#include "aircraft/PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "stage/GameManager.h"
#include "stage/VolantisGame.h"

namespace VolantisKit {

void EnemyDead::reflect(engine::Reflector& r) {
    FlightOnDead::reflect(r);
    r.field("ScoreAdd", ScoreAdd).help("Score the kill is worth");
    r.field("HP", HP).help("Pick-up template of the drop table's repair slot");
    r.field("Diamond", Diamond).help("Pick-up template of the drop table's diamond slot");
    r.field("Coin", Coin).help("Pick-up template of the drop table's coin slot");
    r.field("RedDiamond", RedDiamond).help("Pick-up template of the drop table's red-diamond slot");
    r.field("Ulti", Ulti).help("Pick-up template of the drop table's ultimate-ammunition slot");
    r.field("SkinStar", SkinStar).help("Pick-up template of the drop table's skin-star slot");
    r.field("Boost", Boost).help("Pick-up template of the drop table's boost slot");
}

// The tests must stay in ascending order, since each range starts where the previous return ended:
// 45 fails r <= 35, r <= 39 and r == 40, so it gives Diamond. Of the 120 draws, 21 give Coin, 37
// Boost, 2 SkinStar and 14 nothing.
engine::SceneObject* EnemyDead::dropFor(int r) const {
    if (r <= 20) return Coin.get();
    if (r <= 35) return HP.get();
    if (r <= 39) return nullptr;
    if (r == 40) return RedDiamond.get();
    if (r <= 60) return Diamond.get();
    if (r <= 70) return Ulti.get();
    if (r == 71) return nullptr;
    if (r <= 99) return Boost.get();
    if (r == 100) return nullptr;
    if (r <= 109) return Boost.get();
    if (r == 110) return nullptr;
    if (r <= 112) return SkinStar.get();
    return nullptr;
}

void EnemyDead::OnDead() {
    const FlightSystem* f = flight.get();
    const engine::SceneObject* killer = f ? f->LatestHit.get() : nullptr;
    if (killer && killer->getComponent<PlayerManager>())
        if (GameManager* manager = VolantisGame::gameManager.get()) manager->AddScore(ScoreAdd);
    // An unset template reads the same as a draw without a drop.
    if (engine::SceneObject* drop = dropFor(engine().random().rangeInclusive(0, 119)))
        engine().instantiate(*drop, transform().position(), engine::Quaternion::identity());
}

} // namespace VolantisKit
