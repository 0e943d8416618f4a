/*
 * Keeps an object's tag, active state and component list in step with its scene. Activity runs
 * down the tree: setActive, and parentChanged after a re-parenting, both end in refreshActive,
 * which recomputes the effective flag for the whole subtree and, in a live scene, reports each
 * flip. Tag changes and added components are passed to the scene as well.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"

#include <atomic>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // unlistTag receives only the object, so it has to run while tag_ still holds the old tag.
    scene_->unlistTag(*this);
    tag_ = std::move(tag);
    scene_->listTag(*this);
}

SceneObject* SceneObject::parent() const {
    return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

std::string SceneObject::path() const {
    std::string p;
    for (const SceneObject* o = this; o; o = o->parent()) p = "/" + o->name_ + p;
    return p;
}

SceneObject* SceneObject::findChild(std::string_view relativePath) const {
    const SceneObject* current = this;
    while (!relativePath.empty()) {
        const auto slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        // "Wing/Gun" gives "Wing", then "Gun". Empty and "." parts are skipped, so "/Wing//Gun"
        // finds the same child and an empty path returns this object.
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const SceneObject* next = nullptr;
        // The first child of that name wins and the search never backtracks: with two children
        // named "Wing", a "Gun" under the second is not found.
        for (Transform* child : current->transform_.children()) {
            if (child->object().name_ == part) {
                next = &child->object();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(true);
}

void SceneObject::parentChanged() {
    // A new object given its parent as it is made carries nothing yet.
    if (!components_.empty() || !transform_.children().empty()) scene_->treeShapeChanged();
    refreshActive(true);
}

void SceneObject::refreshActive(bool notify) {
    const SceneObject* p = parent();
    // Reads the parent's stored flag, so a parent must be refreshed before its children. A child
    // switched off itself stays inactive when its parent wakes, and no handler runs for it.
    const bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (notify && scene_->live()) {
            if (now)
                scene_->objectActivated(*this);
            else
                scene_->objectDeactivated(*this);
        }
    }
    // Children copy the vector: a handler above may re-parent them.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->object().refreshActive(notify);
}

std::uint64_t detail::nextKindBit() {
    static std::atomic<int> handedOut{0};
    const int bit = handedOut.fetch_add(1);
    // Shifting a 64-bit value by 64 or more is undefined, hence the test.
    return bit < 64 ? std::uint64_t{1} << bit : 0;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    c.entryPoints_ = c.entryPoints();
    entryPoints_ |= c.entryPoints_;
    components_.push_back(std::move(component));
    absentKinds_ = 0;
    // Comes last because the component may wake in here, and by then its owner, its place in the
    // list and the cleared memo must be in place.
    scene_->componentAdded(c);
    return c;
}

} // namespace engine
