#include "stage/InGameRocket.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void InGameRocket::reflect(engine::Reflector& r) {
    static constexpr const char* Names[] = {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"};
    for (std::size_t i = 0; i < s.size(); ++i) r.field(Names[i], s[i]);
}

void InGameRocket::start() {
    const int equipped = profile::get(profile::store(engine()), profile::keys::skillset);
    for (std::size_t i = 0; i < s.size(); ++i)
        if (engine::SceneObject* model = s[i].get()) model->setActive(static_cast<int>(i) == equipped);
}
