/*
 * Checks the hangar, where aircraft are browsed, bought, painted and confirmed, and the flown
 * aircraft that results. The fixture builds the carousel with its models, labels and buttons; the
 * tests press its methods and compare the screen with the stored profile. Browsing moves the index
 * and writes the bonus of the aircraft on display, while only Confirm changes the stored
 * selection. Paint is one stored number that the colour components apply to the models they hold.
 * Changes that components make on their own need a run() before they can be checked.
 */
#include "aircraft/CharacterSelection.h"
#include "aircraft/AircraftCatalog.h"
#include "aircraft/ColorPicker.h"
#include "aircraft/ColorSelect.h"
#include "aircraft/SelectedAircraft.h"
#include "game/MenuTestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "progression/ShortfallNote.h"

#include <string>

namespace {

// The hangar: ten aircraft models under the carousel, its labels and buttons.
class CharacterSelectionTest : public menutest::MenuFixture {
protected:
    CharacterSelection* carousel = nullptr;
    // The position in this array is the aircraft's index, the same number that the carousel, the
    // catalogue and the stored selection use.
    engine::SceneObject* models[10] = {};
    engine::SceneObject *buyC = nullptr, *buyD = nullptr, *play = nullptr;

    // Builds a new hangar, points the fixture's fields at it and runs it once. A stored selection
    // must be set before this call for the carousel to open on it.
    CharacterSelection& open() {
        engine::SceneObject& hangar = make("Hangar");
        carousel = &hangar.addComponent<CharacterSelection>();
        for (int i = 0; i < 10; ++i) {
            // The carousel is handed no list of models: they are just its children, made in index
            // order.
            models[i] = &make("Plane" + std::to_string(i), &hangar);
            models[i]->addComponent<engine::MeshRenderer>().mesh = aircraft::meshName(i);
        }
        engine::SceneObject& ui = make("UI");
        buyC = &make("BuyC", &ui);
        buyD = &make("BuyD", &ui);
        play = &make("Play", &ui);
        carousel->buttonC = buyC;
        carousel->buttonD = buyD;
        carousel->Play = play;
        carousel->textC = &make("PriceC", buyC).addComponent<engine::Text>();
        carousel->textD = &make("PriceD", buyD).addComponent<engine::Text>();
        carousel->CharacterName = &make("Name", &ui).addComponent<engine::Text>();
        carousel->Bonus = &make("Bonus", &ui).addComponent<engine::Text>();
        run();
        return *carousel;
    }
    // Gives the index of the one active model, or -1 if none is active. Two active models fail the
    // test here, so callers need not check for that themselves.
    int shown() {
        int which = -1;
        for (int i = 0; i < 10; ++i)
            if (models[i]->activeSelf()) {
                EXPECT_EQ(which, -1) << "two aircraft shown";
                which = i;
            }
        return which;
    }
};

TEST_F(CharacterSelectionTest, OpensOnTheConfirmedAircraftAndWrapsBothWays) {
    set({{"CharacterSelected", 9}});
    CharacterSelection& c = open();
    EXPECT_EQ(shown(), 9);
    EXPECT_EQ(c.CharacterName->text(), "Striker");
    c.ToggleRight();
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(c.CharacterName->text(), "Iceman");
    c.ToggleLeft();
    EXPECT_EQ(shown(), 9);
    // Ten steps are one full turn through the ten aircraft, so the carousel ends where it began.
    for (int i = 0; i < 10; ++i) c.ToggleLeft();
    EXPECT_EQ(shown(), 9);
    EXPECT_EQ(get("CharacterSelected"), 9) << "browsing does not confirm";
}

TEST_F(CharacterSelectionTest, EveryAircraftShowsItsPricesNameAndBonus) {
    struct Case {
        int index;
        const char* name;
        const char* bonus;
        int stars, diamonds;
        int kBoost, kHP, kAttack;
    };
    const Case cases[] = {
        {0, "Iceman", "Boost + 10", 0, 0, 10, 0, 0},
        {1, "Owl", "Boost + 20", 10, 500, 20, 0, 0},
        {2, "Candy", "Boost + 30", 40, 1000, 30, 0, 0},
        {3, "Viper", "HP + 100", 60, 1500, 0, 100, 0},
        {4, "Lollipop", "HP + 150", 80, 2000, 0, 150, 0},
        {5, "Commander", "HP + 200", 100, 2500, 0, 200, 0},
        {6, "Ice Cream", "Attack + 1", 120, 3000, 0, 0, 1},
        {7, "Wasp", "Attack + 2", 140, 3500, 0, 0, 2},
        {8, "Shadow", "Attack + 3", 160, 4000, 0, 0, 3},
        {9, "Striker", "Attack + 5", 180, 4500, 0, 0, 5},
    };
    CharacterSelection& c = open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        while (c.index != k.index) c.ToggleRight();
        EXPECT_EQ(c.CharacterName->text(), k.name);
        EXPECT_EQ(c.Bonus->text(), k.bonus);
        EXPECT_EQ(c.priceC, k.stars);
        EXPECT_EQ(c.priceD, k.diamonds);
        EXPECT_EQ(c.textC->text(), std::to_string(k.stars));
        EXPECT_EQ(c.textD->text(), std::to_string(k.diamonds));
        // All three bonuses are compared for each aircraft, because stepping on must replace the
        // old bonus and not add to it. Going from Candy to Viper, kBoost falls from 30 to 0 while
        // kHP rises to 100.
        EXPECT_EQ(get("kBoost"), k.kBoost);
        EXPECT_EQ(get("kHP"), k.kHP);
        EXPECT_EQ(get("kAttack"), k.kAttack);
        // The first aircraft costs nothing, so it offers no purchase.
        EXPECT_EQ(buyC->activeSelf(), k.index != 0);
    }
    EXPECT_EQ(get("CharacterSelected"), 0);
}

TEST_F(CharacterSelectionTest, BuyingChargesOnlyWhatTheBalanceCoversAndNeverTwice) {
    struct Case {
        const char* name;
        int index;
        bool diamonds;
        int balance;
        bool owns;
        int left;
        // Defaults to false so that only the row about an aircraft already owned has to name it.
        bool ownedBefore = false;
    };
    // Viper costs 60 stars, so 70 leaves 10 and 59 buys nothing. Striker costs 4500 diamonds, so
    // 5000 leaves 500 and 4499 stays whole. The last two rows have money enough, yet must not be
    // charged.
    const Case cases[] = {
        {"Viper with 70 stars", 3, false, 70, true, 10},
        {"Viper with 59 stars", 3, false, 59, false, 59},
        {"Owl for exactly 10 stars", 1, false, 10, true, 0},
        {"Striker with diamonds", 9, true, 5000, true, 500},
        {"Striker one diamond short", 9, true, 4499, false, 4499},
        {"an owned aircraft is not sold again", 3, false, 500, true, 500, true},
        {"the free aircraft is never sold", 0, true, 500, true, 500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Without this, the Viper bought in the first row would still be owned in the second,
        // which expects the purchase to fail.
        store.deleteAll();
        CharacterSelection& c = open();
        const char* balanceKey = k.diamonds ? "Diamonds" : "Skinstars";
        store.setInt(balanceKey, k.balance);
        // Ownership is stored under the bare index as text, here "3" for Viper.
        if (k.ownedBefore) store.setInt(std::to_string(k.index), 1);
        while (c.index != k.index) c.ToggleRight();
        k.diamonds ? c.BuyD() : c.BuyC();
        EXPECT_EQ(get(balanceKey), k.left);
        // Index 0 counts as owned with nothing stored for it, which is why its row expects true
        // after the store was emptied.
        EXPECT_EQ(aircraft::owned(store, k.index), k.owns);
        // Only a price the balance does not cover answers the press, under the price pressed.
        engine::Text* pressed = k.diamonds ? c.textD.get() : c.textC.get();
        const auto* note = pressed->object().getComponent<progression::ShortfallNote>();
        // A note appears exactly when the aircraft is still not owned after the press. Pressing
        // buy on one already owned stays silent, since no money was lacking.
        EXPECT_EQ(note != nullptr, !k.owns);
        if (note) EXPECT_EQ(note->noteText(), k.diamonds ? "Not enough diamonds" : "Not enough skin stars");
        // The buttons are compared only after this run, which lets them catch up with the
        // purchase.
        run();
        EXPECT_EQ(play->activeSelf(), k.owns) << "an owned aircraft shows Play";
        EXPECT_EQ(buyC->activeSelf(), !k.owns);
        EXPECT_EQ(buyD->activeSelf(), !k.owns);
    }
}

TEST_F(CharacterSelectionTest, ConfirmingTakesOnlyAnOwnedAircraftAndOpensTheStageCarousel) {
    CharacterSelection& c = open();
    c.ToggleRight(); // Owl, not owned
    // Refused: the selection stays at 0 and no fade to another scene begins.
    c.Confirm();
    EXPECT_EQ(get("CharacterSelected"), 0);
    EXPECT_FALSE(engine.scenes().fading());
    set({{"1", 1}});
    c.Confirm();
    // The same press now succeeds, with only the ownership flag changed in between.
    EXPECT_EQ(get("CharacterSelected"), 1);
    EXPECT_TRUE(engine.scenes().fading());
}

// Browsing sets the bonus of the aircraft on display; leaving the hangar puts back the confirmed one's, so a
// flight never carries the bonus of an aircraft that is not flown.
TEST_F(CharacterSelectionTest, LeavingTheHangarRestoresTheConfirmedAircraftsBonus) {
    CharacterSelection& c = open();
    while (c.index != 5) c.ToggleRight();
    // Commander is on display but not confirmed, and its bonus is already stored. Iceman, index 0,
    // is still the confirmed aircraft.
    EXPECT_EQ(get("kHP"), 200);
    EXPECT_EQ(get("kBoost"), 0);
    engine.destroy(c.object());
    run();
    EXPECT_EQ(get("kHP"), 0);
    // Iceman's boost of 10 is back and Commander's 200 HP is gone, so the bonus is swapped as a
    // whole.
    EXPECT_EQ(get("kBoost"), 10);
}

TEST_F(CharacterSelectionTest, PaintGoesOnEveryModelAndOnlyTheChosenFrameShows) {
    open();
    auto& picker = make("Paint").addComponent<ColorPicker>();
    // Pointers to the picker's separate fields, so that one loop can fill them all.
    engine::Ref<engine::SceneObject>* planes[10] = {
        &picker.Plane,  &picker.Plane1, &picker.Plane2, &picker.Plane3, &picker.Plane4,
        &picker.Plane5, &picker.Plane6, &picker.Plane7, &picker.Plane8, &picker.Plane9};
    for (int i = 0; i < 10; ++i) *planes[i] = models[i];
    // The order here is the paint number: the stored colour 5 must light the red frame, and
    // changeYellow() stores 3 and lights the fourth.
    engine::Ref<engine::SceneObject>* frames[6] = {&picker.Wframe, &picker.Blueframe, &picker.Blackframe,
                                                   &picker.Yframe, &picker.Gframe,    &picker.Rframe};
    engine::SceneObject* frameObjects[6];
    // Assigns each object both to the picker's field and to a plain pointer, which the checks
    // below index by paint number.
    for (int k = 0; k < 6; ++k) *frames[k] = frameObjects[k] = &make("Frame" + std::to_string(k));
    set({{"Color", 5}});
    run();
    EXPECT_EQ(models[0]->getComponent<engine::MeshRenderer>()->color, aircraft::Paints[5]);
    EXPECT_TRUE(frameObjects[5]->activeSelf());
    picker.changeYellow();
    EXPECT_EQ(get("Color"), 3);
    // No run() comes between the press and these checks, so a press must repaint and switch frames
    // at once.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(frameObjects[k]->activeSelf(), k == 3) << k;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(models[i]->getComponent<engine::MeshRenderer>()->color,
                  (engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    // Models the picker does not hold keep their colour.
    auto& other = make("Other").addComponent<engine::MeshRenderer>();
    picker.changeGreen();
    EXPECT_EQ(other.color, engine::Color::white());
}

TEST_F(CharacterSelectionTest, AStoredPaintOutsideTheSixPaintsNothingAndShowsNoFrame) {
    auto& picker = make("Paint").addComponent<ColorPicker>();
    auto& model = make("Plane").addComponent<engine::MeshRenderer>();
    // A grey that differs from the colours expected elsewhere, so that an accidental repaint would
    // show.
    model.color = {0.5f, 0.5f, 0.5f, 1.0f};
    // The other plane and frame fields stay empty, so the picker must also get by with references
    // that were never set.
    picker.Plane = &model.object();
    picker.Wframe = &make("W");
    picker.Rframe = &make("R");
    set({{"Color", 9}});
    run();
    EXPECT_EQ(model.color, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(picker.Wframe->activeSelf());
    EXPECT_FALSE(picker.Rframe->activeSelf());
}

TEST_F(CharacterSelectionTest, TheFlownAircraftIsTheConfirmedOneInItsPaint) {
    struct Case {
        int selected, color;
        const char* mesh;
        engine::Color tint;
    };
    // Mesh names count from 1 while the selection counts from 0, so index 6 is flown as
    // player_aircraft_7.
    const Case cases[] = {
        {0, 0, "player_aircraft_1", engine::Color::white()},
        {6, 2, "player_aircraft_7", engine::Color::black()},
        {9, 5, "player_aircraft_10", {1, 0, 0, 1}},
        {12,
         7,
         "player_aircraft_1",
         {0.3f, 0.3f, 0.3f, 1}}, // out of range: the scene's model and colour stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        set({{"CharacterSelected", c.selected}, {"Color", c.color}});
        engine::SceneObject& plane = make("Plane1");
        auto& r = plane.addComponent<engine::MeshRenderer>();
        r.mesh = "player_aircraft_1";
        // Starts grey so that the two outcomes differ: the first row keeps the same mesh but must
        // turn white, while the out-of-range row must stay grey.
        r.color = {0.3f, 0.3f, 0.3f, 1};
        plane.addComponent<SelectedAircraft>();
        run();
        EXPECT_EQ(r.mesh, c.mesh);
        EXPECT_EQ(r.color, c.tint);
    }
}

TEST_F(CharacterSelectionTest, ColorSelectPaintsTheModelsItHolds) {
    auto& select = make("Show").addComponent<ColorSelect>();
    auto& a = make("A").addComponent<engine::MeshRenderer>();
    auto& b = make("B").addComponent<engine::MeshRenderer>();
    select.Plane = &a.object();
    // Only the first and the last plane fields are filled; both must be painted, and the empty
    // ones between them skipped.
    select.Plane9 = &b.object();
    set({{"Color", 1}});
    run();
    EXPECT_EQ(a.color, (engine::Color{0, 1, 1, 1}));
    EXPECT_EQ(b.color, (engine::Color{0, 1, 1, 1}));
}

} // namespace
