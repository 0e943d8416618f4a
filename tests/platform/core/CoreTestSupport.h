#pragma once

// Shared pieces of the engine core tests: a component that writes its entry points into a list, and a fixture
// owning an engine whose active scene is live.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace coretest {

using Events = std::vector<std::string>;

// Records "label:entry" for each entry point it receives. Frame steps (fixedUpdate, update, onGui) are
// recorded only when logSteps is set. `on["update"] = ...` adds behaviour to one entry point.
class CoreProbe : public engine::Component {
    VOLANTIS_COMPONENT(CoreProbe)
public:
    Events* events = nullptr;
    std::string label;
    bool logSteps = true;
    std::map<std::string, std::function<void(CoreProbe&)>, std::less<>> on;
    std::map<std::string, int, std::less<>> counts;

    int count(const std::string& entry) const {
        auto it = counts.find(entry);
        return it == counts.end() ? 0 : it->second;
    }
    void note(const std::string& entry) {
        if (events) events->push_back(label + ":" + entry);
    }

    void awake() override { hit("awake", true); }
    void onEnable() override { hit("onEnable", true); }
    void onDisable() override { hit("onDisable", true); }
    void start() override { hit("start", true); }
    void fixedUpdate() override { hit("fixedUpdate", logSteps); }
    void update() override { hit("update", logSteps); }
    void onGui() override { hit("onGui", logSteps); }
    void onDestroy() override { hit("onDestroy", true); }

private:
    void hit(const std::string& entry, bool record) {
        ++counts[entry];
        if (record) note(entry);
        if (auto it = on.find(entry); it != on.end() && it->second) it->second(*this);
    }
};

class CoreFixture : public ::testing::Test {
protected:
    // Declared before the engine: components still write here while the engine shuts down.
    Events events;
    engine::Engine engine;

    engine::Scene& scene() { return engine.activeScene(); }

    CoreProbe& addProbe(engine::SceneObject& object, std::string label, bool logSteps = true) {
        auto probe = std::make_unique<CoreProbe>();
        probe->events = &events;
        probe->label = std::move(label);
        probe->logSteps = logSteps;
        return static_cast<CoreProbe&>(object.addComponent(std::move(probe)));
    }

    engine::SceneObject& objectWithProbe(const std::string& name, engine::SceneObject* parent = nullptr,
                                         bool logSteps = true) {
        engine::SceneObject& o = scene().createObject(name, parent);
        addProbe(o, name, logSteps);
        return o;
    }

    void run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }

    // The recorded entries of one label, without the label.
    Events eventsOf(const std::string& label) const {
        Events out;
        const std::string prefix = label + ":";
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }
};

} // namespace coretest
