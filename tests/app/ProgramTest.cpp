// Runs the real volantis program as a player or a script would.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("volantis-program-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string profile() const { return (dir_ / "profile.sqlite3").string(); }

    Result run(const std::string& args) const {
        const auto errFile = dir_ / "stderr.txt";
        const std::string cmd = std::string("'") + VOLANTIS_CLI_PATH + "' " + args + " 2>'" + errFile.string() + "'";
        Result r;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return r;
        std::array<char, 4096> buf{};
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
        const int raw = ::pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (FILE* f = std::fopen(errFile.c_str(), "r")) {
            while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) r.err.append(buf.data(), n);
            std::fclose(f);
        }
        return r;
    }

    std::filesystem::path dir_;
};

TEST_F(Program, FliesTheSandboxForOneMinuteAndDumpsThePlayer) {
    const Result r = run("--headless --scene Sandbox --frames 5400 --seed 3 --profile '" + profile() +
                         "' --dump /Plane1");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    const auto& plane = doc.at("/Plane1");
    EXPECT_EQ(plane.at("tag"), "Player");
    const nlohmann::json* flight = nullptr;
    for (const auto& c : plane.at("components"))
        if (c.at("type") == "FlightSystem") flight = &c;
    ASSERT_NE(flight, nullptr) << plane.dump();
    // A minute of cruising leaves the aircraft at its cruise speed, alive, far from where it started.
    EXPECT_FLOAT_EQ(flight->at("VelocitySpeed").get<float>(), 100.0f);
    EXPECT_GT(flight->at("HP").get<int>(), 0);
    const auto pos = plane.at("position");
    EXPECT_GT(std::hypot(pos[0].get<float>(), pos[2].get<float>()), 1000.0f);
    // The log went beside the profile.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "volantis.log"));
}

TEST_F(Program, InspectPrintsTheSceneTree) {
    const Result r = run("--headless --scene Sandbox --frames 1 --profile '" + profile() + "' --inspect");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Plane1"), std::string::npos);
    EXPECT_NE(r.out.find("FlightSystem"), std::string::npos);
}

TEST_F(Program, PrefsCommandsWorkOnTheProfile) {
    EXPECT_EQ(run("--profile '" + profile() + "' prefs set Coins int 250").status, 0);
    const Result got = run("--profile '" + profile() + "' prefs get Coins");
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, "250\n");
}

TEST_F(Program, ClearFailures) {
    struct Case {
        std::string args;
        int status;
        std::string fragment;
    };
    const Case cases[] = {
        {"--warp-speed", 2, "unknown option \"--warp-speed\""},
        {"--headless --frames ten", 2, "--frames needs"},
        {"--headless --scene NoSuchScene --frames 1 --profile '" + profile() + "'", 1, "NoSuchScene"},
        {"--scene Sandbox --profile '" + profile() + "'", 1, "--headless"},
        {"--headless --scene Sandbox --frames 1 --profile '" + profile() + "' --dump /Nobody", 1, "/Nobody"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST_F(Program, HelpAndVersion) {
    const Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const Result version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("volantis ", 0), 0u);
}

} // namespace
