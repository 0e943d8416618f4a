#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

// The engine's shutdown report: scene objects of an engine that outlive it are named when it goes.
TEST(ShutdownReport, WhatTheEngineOwnsGoesWithIt) {
#ifndef VOLANTIS_OBJECT_REPORT
    GTEST_SKIP() << "built without VOLANTIS_OBJECT_REPORT";
#endif
    {
        // Its running scene and its templates.
        Engine eng;
        eng.activeScene().createObject("Player").transform();
        eng.templates().create("Bullet");
    }
    EXPECT_EQ(Engine::shutdownReport(), "");
}

TEST(ShutdownReport, NamesSceneObjectsThatOutliveTheirEngine) {
#ifndef VOLANTIS_OBJECT_REPORT
    GTEST_SKIP() << "built without VOLANTIS_OBJECT_REPORT";
#endif
    auto eng = std::make_unique<Engine>();
    // A scene made for the engine but held outside it (never run, no components, so it can go later).
    auto loose = std::make_unique<Scene>(*eng, "Loose", false);
    SceneObject& stray = loose->createObject("Stray");
    loose->createObject("Child", &stray);
    eng.reset();
    EXPECT_EQ(Engine::shutdownReport(), "Engine shutdown: 2 scene objects outlive their engine: Loose:/Stray "
                                        "Loose:/Stray/Child");
    loose.reset();
}

} // namespace
