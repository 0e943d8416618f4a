/*
 * Saves and resets the controls through the attached mapping and file, two borrowed pointers that
 * may be null.
 */
#include "platform/input/DesktopControls.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/ControlsFile.h"
#include "platform/input/InputMapping.h"

namespace engine {

DesktopControls& DesktopControls::of(Engine& engine) { return engine.system<DesktopControls>(); }

bool DesktopControls::save() {
    if (!mapping_ || !file_) return false;
    std::string error;
    if (!file_->save(*mapping_, error)) {
        Log::line("Controls: " + error);
        return false;
    }
    return true;
}

void DesktopControls::resetToDefaults() {
    if (!mapping_) return;
    mapping_->setBindings(mapping_->defaults().bindings);
    mapping_->setMouseFlight(mapping_->defaults().mouseFlight);
    // The result is ignored: the reset stays in effect for this run, and the listener hears of it,
    // even when nothing was written.
    save();
    changed();
}

} // namespace engine
