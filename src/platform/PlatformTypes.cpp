/*
 * Adds the engine's physics, rendering, audio and UI component types to the shared TypeRegistry.
 * The list is written out by hand, one concrete class per call, so a new engine component needs
 * both its header and its own add call here.
 */
#include "platform/PlatformTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/BindingsText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlsPage.h"
#include "platform/ui/DesktopSettingsPage.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFade.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiArrows.h"
#include "platform/ui/UiRect.h"

namespace engine {

void registerPlatformTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    r.add<RigidBody>();
    // The collider shapes are added one by one under their own classes; Collider itself is not
    // added.
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
    r.add<HeightfieldCollider>();
    r.add<Slider>();
    r.add<Image>();
    r.add<Text>();
    r.add<TextFade>();
    r.add<SoundSource>();
    r.add<ParticleEffect>();
    r.add<Camera>();
    r.add<Light>();
    r.add<MeshRenderer>();
    r.add<LineRenderer>();
    r.add<TrailRenderer>();
    r.add<ControlsPage>();
    r.add<BindingsText>();
    r.add<DesktopSettingsPage>();
    // SoundSource and AudioListener are the two component types the audio system works with: the
    // one is played, the other gives the point it is heard from.
    r.add<AudioListener>();
    r.add<Toggle>();
    r.add<Button>();
    r.add<UiRect>();
    r.add<Canvas>();
    r.add<FocusScope>();
    r.add<UiArrows>();
}

} // namespace engine
