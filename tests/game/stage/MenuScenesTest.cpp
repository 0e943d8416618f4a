/*
 * Loads the menu and some flight scenes from their data and checks that they are wired up and that
 * stored profile values show in them. The parameterised tests walk every object of a menu scene
 * and look up button calls and sprites by name. Tests about stored values start with an empty
 * stage, write the store, then load the scene, because that order is what lets loading or the
 * first frame pick the values up. The last test needs no scene and examines the drawn icons pixel
 * by pixel.
 */
#include "aircraft/CharacterSelection.h"
#include "app/Game.h"
#include "content/MenuIcons.h"
#include "game/stage/StageSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PrefStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiArrows.h"
#include "progression/Upgrades.h"
#include "stage/SliderMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two menu scenes from data/scenes, loaded as the game loads them.
class MenuScenes : public ::testing::TestWithParam<const char*> {
protected:
    // One frame runs before each test, so the checks see a started scene and the log also holds
    // what that frame reported.
    void SetUp() override { menu.engine.frame(1.0f / 60.0f); }

    // Every call bound to a button names an object and an operation one of its components has.
    void expectCallsResolve(const std::vector<engine::UiCall>& calls, const std::string& where) {
        for (const engine::UiCall& c : calls) {
            const engine::SceneObject* target = c.target.get();
            // This assertion leaves only the helper, so a button without a target is reported and
            // the caller still goes on to the remaining objects.
            ASSERT_NE(target, nullptr) << where << " calls " << c.method << " on nothing";
            bool found = false;
            // It is enough that one component of the target has an operation of that name; the
            // call's arguments are not looked at.
            for (const auto& comp : target->components())
                if (comp->type().findMethod(c.method)) found = true;
            EXPECT_TRUE(found) << where << ": " << target->path() << " has no operation " << c.method;
        }
    }

    stagetest::LoadedStage menu{GetParam()};
};

TEST_P(MenuScenes, EveryButtonReachesAnOperationAndEverySpriteIsDrawn) {
    int buttons = 0;
    for (const auto& o : menu.scene().objects()) {
        if (const auto* b = o->getComponent<engine::Button>()) {
            ++buttons;
            expectCallsResolve(b->onClick, o->path());
        }
        if (const auto* a = o->getComponent<engine::UiArrows>()) {
            expectCallsResolve(a->onPrevious, o->path());
            expectCallsResolve(a->onNext, o->path());
        }
        // A scope without a back button is fine, but one that names a button must name one that
        // does something.
        if (const auto* s = o->getComponent<engine::FocusScope>(); s && s->back.get()) {
            EXPECT_FALSE(s->back->onClick.empty()) << o->path() << "'s back button does nothing";
        }
        if (const auto* i = o->getComponent<engine::Image>(); i && !i->sprite.empty()) {
            EXPECT_TRUE(engine::TextureLibrary::instance().find(i->sprite)) << o->path() << ": " << i->sprite;
        }
    }
    // Guards against a scene with hardly any buttons, for which the loop above would pass with
    // little checked.
    EXPECT_GT(buttons, 5);
    // Nothing missing (a mesh, a texture, a clip) was reported while the scene loaded and ran. The one notice
    // that the reminders have no desktop service to go to is about this machine, not the scene.
    for (const std::string& line : menu.log.lines())
        if (line.rfind("Notifications are off", 0) != 0) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Data, MenuScenes, ::testing::Values("Menu", "Demo 01"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // GoogleTest allows no spaces in test names, so the scene called Demo
                             // 01 needs a name of its own here.
                             return std::string(p.param) == "Menu" ? std::string("Menu")
                                                                   : std::string("Demo01");
                         });

TEST(MenuSceneData, TheHangarHoldsTheTenAircraftAndTheCarouselTheSixStages) {
    stagetest::LoadedStage menu{"Menu"};
    engine::Engine& engine = menu.engine;
    engine.frame(1.0f / 60.0f);
    auto* hangar = engine.activeScene().findFirst<CharacterSelection>(true);
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(hangar->characterList.size(), 10u);
    EXPECT_TRUE(hangar->Play.get() && hangar->textC.get() && hangar->CharacterName.get());
    EXPECT_NE(engine.activeScene().findFirst<Upgrades>(true), nullptr);
    EXPECT_NE(engine.activeScene().findIncludingInactive("/UI/RewardPanels"), nullptr);
    EXPECT_NE(engine.activeScene().findIncludingInactive("/UI/Panels/WheelSpin/Window/Content"), nullptr);

    // The scene changes here, so the active scene is asked for again below; the hangar pointer
    // belongs to the previous scene and must not be used from here on.
    engine.scenes().load("Demo 01");
    engine.frame(1.0f / 60.0f);
    auto* carousel = engine.activeScene().findFirst<SliderMenu>(true);
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->Slides.size(), 6u);
}

// The player's aircraft template flies the aircraft confirmed in the hangar, in its paint.
TEST(MenuSceneData, ThePlayersAircraftIsTheConfirmedOne) {
    stagetest::LoadedStage range;
    engine::Engine& engine = range.engine;
    // Stored before the scene is loaded, and no frame runs before the checks, so loading alone
    // must apply both. The selection counts from 0 and the mesh names from 1: 9 gives
    // player_aircraft_10. Colour 5 is red.
    range.store.setInt("CharacterSelected", 9);
    range.store.setInt("Color", 5);
    engine.scenes().load("WeaponRange");
    engine::SceneObject* plane = engine.activeScene().find("Plane1");
    ASSERT_NE(plane, nullptr);
    const auto* r = plane->getComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, "player_aircraft_10");
    EXPECT_EQ(r->color, (engine::Color{1, 0, 0, 1}));
}

// The stored paint is on every hangar aircraft from the first frame, before the paint panel was ever opened.
TEST(MenuSceneData, TheHangarShowsThePaintFromTheFirstFrame) {
    stagetest::LoadedStage menu;
    menu.store.setInt("Color", 4);
    menu.engine.scenes().load("Menu");
    menu.engine.frame(1.0f / 60.0f);
    engine::SceneObject* colors = menu.scene().findIncludingInactive("/UI/Panels/Colors");
    ASSERT_NE(colors, nullptr);
    // The paint panel is still closed, which shows that the colours checked below did not come
    // from opening it.
    EXPECT_FALSE(colors->activeInHierarchy());
    for (int i = 0; i < 10; ++i) {
        // The first aircraft has no number, so the paths run from Plane through Plane1 to Plane9.
        const std::string path = "/Turntable/Hangar/Plane" + (i == 0 ? std::string() : std::to_string(i));
        SCOPED_TRACE(path);
        engine::SceneObject* model = menu.scene().findIncludingInactive(path);
        ASSERT_NE(model, nullptr);
        std::vector<engine::MeshRenderer*> renderers;
        model->getComponentsInChildren(renderers, true);
        // An aircraft with no renderer would pass the colour loop unnoticed, so an empty list
        // fails first.
        ASSERT_FALSE(renderers.empty());
        for (const auto* r : renderers) EXPECT_EQ(r->color, (engine::Color{0, 1, 0, 1}));
    }
}

// A fresh profile's first flight has the free skill set's boost, and a level reached in the hangar its bonus,
// whatever panels the player opened.
TEST(MenuSceneData, SkillSetAndLevelBonusesAreThereForTheNextFlight) {
    stagetest::LoadedStage menu;
    // Forty stored kills are enough for level 2. No skill set is stored, so the boost of 10 must
    // come from the free one.
    menu.store.setInt("XPkill", 40);
    menu.engine.scenes().load("Menu");
    menu.engine.frame(1.0f / 60.0f);
    EXPECT_EQ(menu.store.getInt("boost11"), 10);
    EXPECT_EQ(menu.store.getInt("currentlevel"), 2);
    EXPECT_EQ(menu.store.getInt("Larmor"), 10) << "level 2's armour, before the bar has even moved";
}

// The menu's FREE GEM is the ad reward: after a use it waits its half hour, with the time left on the button,
// and the chest panel's ad button waits with it.
TEST(MenuSceneData, FreeGemWaitsHalfAnHourAndShowsIt) {
    stagetest::LoadedStage menu;
    // The clock moves only when the test advances it, so the remaining time can be compared to the
    // second however long the frames take. It is installed before the menu loads.
    auto& clock = engine::Services::of(menu.engine).setClock(std::make_unique<engine::ManualClock>());
    clock.set(engine::DateTime(*engine::DateTime::parse("2026-05-04T10:00:00Z")));
    menu.store.setInt("NoAds", 1); // every ad counts as skipped at once
    menu.engine.scenes().load("Menu");
    menu.run(2);
    engine::SceneObject* gem = menu.scene().findIncludingInactive("/UI/RewardPanels/Buttons/FreeGem");
    ASSERT_NE(gem, nullptr);
    auto* button = gem->getComponent<engine::Button>();
    ASSERT_TRUE(button->interactable);
    button->click();
    menu.run(2);
    EXPECT_FALSE(button->interactable);
    engine::SceneObject* timer = gem->findChild("Timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->activeSelf());
    EXPECT_EQ(timer->getComponent<engine::Text>()->text(), "0:30:00");
    auto* chestAd = menu.scene()
                        .findIncludingInactive("/UI/RewardPanels/ChestPanel/Window/Ad/Watch")
                        ->getComponent<engine::Button>();
    // The chest panel is opened after the gem was used, so its ad button has to pick up a wait
    // that is already running.
    menu.scene().findIncludingInactive("/UI/RewardPanels/ChestPanel")->setActive(true);
    menu.run(2);
    EXPECT_FALSE(chestAd->interactable) << "one wait for every ad-reward button";
    // 30 minutes less 29 leaves exactly 0:01:00, and the button must still be locked.
    clock.advance(engine::TimeSpan(29 * engine::TimeSpan::TicksPerMinute));
    menu.run(2);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(timer->getComponent<engine::Text>()->text(), "0:01:00");
    // 61 seconds bring the total to 30 minutes and 1 second, just past the end of the wait, so the
    // check does not rest on the exact moment it runs out.
    clock.advance(engine::TimeSpan(61 * engine::TimeSpan::TicksPerSecond));
    menu.run(2);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(timer->activeSelf());
}

// In flight the paint is on the aircraft, not on the weapons or the skill-set rockets it carries.
TEST(MenuSceneData, ThePaintLeavesTheWeaponsAlone) {
    stagetest::LoadedStage stage;
    stage.store.setInt("Color", 5);
    // The skill set is stored before loading as well, so that its rockets can be among the carried
    // parts.
    stage.store.setInt("skillset", 2);
    stage.engine.scenes().load("rpgpp_lt_scene_1.9");
    stage.engine.frame(1.0f / 60.0f);
    engine::SceneObject* plane = stage.scene().find("/Plane1");
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->getComponent<engine::MeshRenderer>()->color, (engine::Color{1, 0, 0, 1}));
    int carried = 0;
    // Which of these parts exist depends on the loadout, so a missing one is skipped; the count at
    // the end makes sure at least one renderer was compared.
    for (const char* path : {"/Plane1/weapon_minigun", "/Plane1/weapon_rocket_A2", "/Plane1/weapon_rocket",
                             "/Plane1/SkillRockets"}) {
        engine::SceneObject* o = stage.scene().findIncludingInactive(path);
        if (!o) continue;
        std::vector<engine::MeshRenderer*> renderers;
        o->getComponentsInChildren(renderers, true);
        for (const auto* r : renderers) {
            ++carried;
            EXPECT_NE(r->color, (engine::Color{1, 0, 0, 1})) << r->object().path();
        }
    }
    EXPECT_GT(carried, 0) << "the aircraft carries something with a mesh";
}

TEST(MenuIcons, EachIsDrawnAtItsSizeOnAClearGround) {
    for (const content::OverlayTextureInfo& info : content::menuIcons()) {
        SCOPED_TRACE(std::string(info.name));
        const auto t = content::drawMenuIcon(info.name);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->width, info.width);
        ASSERT_EQ(t->height, info.height);
        int drawn = 0;
        // Each pixel is four bytes with alpha last, so starting at 3 and stepping by 4 visits the
        // alpha values alone. A 64 by 64 icon would need more than 4096 / 20 = 204 pixels that are
        // not fully transparent.
        for (std::size_t p = 3; p < t->rgba.size(); p += 4) drawn += t->rgba[p] > 0;
        EXPECT_GT(drawn, info.width * info.height / 20) << "hardly anything drawn";
        // All four corners must be fully transparent, which an icon drawn on a filled background
        // would fail. In a 64 by 64 icon the last corner is byte (63 * 64 + 63) * 4 + 3 = 16383,
        // the final one of the buffer.
        for (auto [x, y] :
             {std::pair{0, 0}, {info.width - 1, 0}, {0, info.height - 1}, {info.width - 1, info.height - 1}})
            EXPECT_EQ(t->rgba[(static_cast<std::size_t>(y) * info.width + x) * 4 + 3], 0) << x << "," << y;
    }
    // An unknown name gives an empty result, not a blank picture.
    EXPECT_FALSE(content::drawMenuIcon("no_such_icon"));
}

} // namespace
