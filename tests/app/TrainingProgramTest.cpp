// The training screen's buttons, driven from the stage carousel as a player would: each leads to a running
// flight, guided training starts at the lesson the button names and moves on once the player has done it,
// and its finish leads back to the carousel.
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

// Opens the training screen and presses one of its buttons.
std::string press(const std::string& button) {
    return "10 button TrainingButton down\n11 button TrainingButton up\n20 button " + button +
           " down\n21 button " + button + " up\n";
}

class Training : public programtest::ProgramTest {
protected:
    programtest::Result play(const std::string& replay, int frames, const std::string& dump) const {
        std::ofstream(dir_ / "run.replay") << replay;
        return run("--headless --scene 'Demo 01' --frames " + std::to_string(frames) + " --input '" +
                   (dir_ / "run.replay").string() + "' --profile '" + profile() + "' --dump " + dump);
    }
    // A component's fields from a --dump of one object.
    static nlohmann::json component(const std::string& out, const std::string& path,
                                    const std::string& type) {
        const auto line = out.rfind("\n{\n");
        const std::size_t start = line != std::string::npos ? line + 1
                                  : out.starts_with("{\n")  ? 0
                                                            : out.size();
        const nlohmann::json all = nlohmann::json::parse(out.substr(start), nullptr, false);
        if (!all.is_object() || !all.contains(path)) return {};
        for (const auto& c : all[path]["components"])
            if (c["type"] == type) return c;
        return {};
    }
};

TEST_F(Training, EachButtonStartsItsFlight) {
    struct Case {
        const char* button;
        const char* dump; // an object only that flight has
        int lesson;       // the first lesson, for guided training
    };
    const Case cases[] = {{"Practice", "/RangeDrones --dump /TrainingHud/Hint", -1},
                          {"Training1", "/TrainingHud", 0},
                          {"Training2", "/TrainingHud", 1},
                          {"Training3", "/TrainingHud", 2},
                          {"Training4", "/TrainingHud", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::filesystem::remove(profile());
        const programtest::Result r = play(press(c.button), 200, c.dump);
        ASSERT_EQ(r.status, 0) << r.err;
        if (c.lesson < 0) {
            const nlohmann::json range = component(r.out, "/RangeDrones", "TargetRange");
            ASSERT_FALSE(range.is_null());
            EXPECT_EQ(range["Target"], "Drone");
            // The range has no end of its own: its hint names the way out with the player's key.
            EXPECT_NE(r.out.find("To leave, pause with P or Escape."), std::string::npos);
            continue;
        }
        const nlohmann::json lessons = component(r.out, c.dump, "TrainingLessons");
        ASSERT_FALSE(lessons.is_null()) << r.out.substr(0, 400);
        EXPECT_EQ(lessons["Lesson"], c.lesson);
    }
}

// TRAINING 1: the prompt names the controls of the device in the player's hand (the mouse until another is
// used, since mouse flight is the default), and turning both ways passes the first lesson.
TEST_F(Training, TheFirstLessonNamesTheControlsInUse) {
    struct Case {
        const char* what;
        const char* replay;
        const char* prompt;
    };
    const Case cases[] = {
        {"nothing used yet", "", "Move the mouse left, then right, to turn both ways"},
        {"a steering key", "100 key down A\n101 key up A\n",
         "Turn left with A / Left, then right with D / Right"},
        {"a pad stick", "100 axis leftx 0.6\n101 axis leftx 0\n",
         "Push the left stick left, then right, to turn both ways"},
        {"a key, then the mouse", "100 key down A\n101 key up A\n150 mouse move 5 0\n",
         "Move the mouse left, then right, to turn both ways"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(profile());
        const programtest::Result r = play(press("Training1") + c.replay, 200, "/TrainingHud/Card/Prompt");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.prompt), std::string::npos) << r.out.substr(r.out.rfind("\n{\n") + 1, 600);
    }
}

TEST_F(Training, TheFirstLessonAdvancesWhenDone) {
    const std::string turns = "100 key down A\n400 key up A\n400 key down D\n700 key up D\n";
    const programtest::Result after = play(press("Training1") + turns, 720, "/TrainingHud");
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(component(after.out, "/TrainingHud", "TrainingLessons")["Lesson"], 1);
}

// The pause and death screens lie where the lesson's card is: the card gives way while one is up.
TEST_F(Training, TheCardGivesWayToThePauseAndDeathScreens) {
    struct Case {
        const char* what;
        const char* replay;
        bool card;
    };
    const Case cases[] = {
        {"flying", "", true},
        {"paused", "300 escape\n", false},
        {"shot down", "100 key down S\n800 key up S\n", false},
        {"paused, then resumed with Enter", "300 escape\n400 key down Return\n401 key up Return\n", true},
        {"paused, then resumed with Escape",
         "300 key down Escape\n301 key up Escape\n400 key down Escape\n401 key up Escape\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(profile());
        const programtest::Result r = play(press("Training1") + c.replay, 900, "/TrainingHud/Card");
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json all =
            nlohmann::json::parse(r.out.substr(r.out.rfind("\n{\n") + 1), nullptr, false);
        ASSERT_TRUE(all.contains("/TrainingHud/Card")) << r.out.substr(0, 300);
        EXPECT_EQ(all["/TrainingHud/Card"]["active"], c.card);
    }
}

// TRAINING 4 with rockets fired on the drone: the lessons run out and the finish's button leads back to the
// stage carousel.
TEST_F(Training, TheFinishLeadsBackToTheStages) {
    const std::string rockets = "150 key down 2\n160 key down Space\n700 key up Space\n";
    const programtest::Result done = play(press("Training4") + rockets, 700, "/TrainingHud/Finish");
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("\"active\": true"), std::string::npos) << "the finish is shown";

    // Behind the finish the world stands still: the aircraft nobody flies any more stays where it is and
    // cannot crash into a death screen over the way back.
    nlohmann::json at[2];
    const int frames[2] = {700, 1400};
    for (int i = 0; i < 2; ++i) {
        std::filesystem::remove(profile());
        const programtest::Result r = play(press("Training4") + rockets, frames[i], "/Plane1");
        ASSERT_EQ(r.status, 0) << r.err;
        at[i] = component(r.out, "/Plane1", "FlightSystem");
        ASSERT_FALSE(at[i].is_null());
        at[i] = nlohmann::json::parse(r.out.substr(r.out.rfind("\n{\n") + 1))["/Plane1"]["position"];
    }
    EXPECT_EQ(at[0], at[1]);

    std::filesystem::remove(profile());
    const std::string back = "720 button Back down\n721 button Back up\n";
    const programtest::Result r = play(press("Training4") + rockets + back, 900, "/UI/Carousel");
    EXPECT_EQ(r.status, 0) << r.err;
}

} // namespace
