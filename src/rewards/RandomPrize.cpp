/*
 * Picks one entry at random; its picture is optional, but its amount is added to the profile
 * either way.
 */
#include "rewards/RandomPrize.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "profile/Profile.h"

void grantRandomPrize(engine::Engine& engine, const std::array<Prize, 3>& prizes) {
    const Prize& prize = prizes[static_cast<std::size_t>(engine.random().rangeInclusive(0, 2))];
    if (prize.picture) prize.picture->setActive(true);
    profile::addBalance(profile::store(engine), prize.key, prize.amount);
}
