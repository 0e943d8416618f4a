/*
 * Owns a scene's objects in creation order and takes their components through awake, onEnable,
 * start, the stepping calls, onDisable and onDestroy. Activation goes through activateComponent,
 * which acts at once or, while a Batch is open, queues the component so that a group is awake
 * before its onEnable calls begin. Starts and destruction wait as weak references until
 * runPendingStarts and flushDestroyed carry them out. The stepped and tagged lists are side
 * indexes over objects_, sorted by sequence_, and have to follow each addition, move and erasure.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <stdexcept>

namespace engine {

namespace {
// One clock for every scene, so that no two scenes ever show the same tree shape.
std::atomic<std::uint64_t> treeShapeClock{0};
} // namespace

// The clock is incremented before it is read, so the first scene gets 1 and 0 stays free as the
// "nothing listed yet" value that MarkedHolders starts from.
Scene::Scene(Engine& engine, std::string name, bool live)
    : engine_(engine), name_(std::move(name)), live_(live), treeShape_(++treeShapeClock) {}

void Scene::treeShapeChanged() { treeShape_ = ++treeShapeClock; }

// Runs the onDisable and onDestroy handlers that are due. In a live scene this reaches
// engine_.routines(), so the engine's scheduler must still exist here.
Scene::~Scene() { clear(); }

// sequence_ only grows and new objects go to the end, so objects_ is sorted by it; the stepped and
// tagged lists rely on that. The returned reference survives growth of objects_, which moves the
// owning pointers and not the objects.
SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    o.sequence_ = nextSequence_++;
    if (parent) o.transform().setParent(&parent->transform(), false);
    return o;
}

// Remembers how many exceptions were already in flight, so a batch opened by cleanup code during
// an unwinding is not mistaken for one that failed itself.
Scene::Batch::Batch(Scene& scene) : scene_(scene), uncaught_(std::uncaught_exceptions()) {
    ++scene_.batchDepth_;
}

// Only the outermost batch drains the queue; with depth 2, the inner end brings it to 1 and
// returns. May throw, because a failing awake is reported from here.
Scene::Batch::~Batch() noexcept(false) {
    if (--scene_.batchDepth_ > 0) return;
    // The scope is being left by an exception: running handlers now could throw a second one and
    // end the program, so the queue is dropped.
    if (std::uncaught_exceptions() > uncaught_) {
        scene_.pendingActivation_.clear();
        return;
    }
    // Waking may add components (and queue more); run until the queue is dry.
    while (!scene_.pendingActivation_.empty()) {
        std::vector<Ref<Component>> pending;
        pending.swap(scene_.pendingActivation_);
        // First pass: everything queued so far is woken before the second pass enables any of it,
        // so an onEnable can count on its neighbours' awake having run.
        for (auto& ref : pending) {
            Component* c = ref.get();
            if (!c || c->destroyed_ || c->awoken_ || !c->object().activeInHierarchy()) continue;
            // Set before the call, so that neither a duplicate queue entry nor a re-entrant
            // activation wakes the component twice.
            c->awoken_ = true;
            try {
                c->awake();
            } catch (const std::exception& e) {
                scene_.pendingActivation_.clear();
                throw std::runtime_error(c->object().path() + " " + c->typeName() +
                                         ": awake failed: " + e.what());
            }
        }
        // Second pass: the conditions are checked again because any awake above may have destroyed
        // a component or deactivated an object. The batch depth is 0 here, so activateComponent
        // acts instead of queueing again.
        for (auto& ref : pending) {
            Component* c = ref.get();
            if (!c || c->destroyed_ || !c->object().activeInHierarchy()) continue;
            scene_.activateComponent(*c);
        }
    }
}

// Appends only while that keeps stepped_ sorted. With sequences 3 and 7 listed, object 9 is
// appended, but object 5 gaining its first entry point only sets the stale flag, and
// steppedObjects rebuilds the list later.
void Scene::noteStepped(SceneObject& o) {
    if (o.stepped_ || !o.entryPointsHeld()) return;
    if (stepped_.empty() || stepped_.back()->sequence_ < o.sequence_) {
        stepped_.push_back(&o);
        o.stepped_ = true;
    } else {
        steppedStale_ = true;
    }
}

const std::vector<SceneObject*>& Scene::steppedObjects() {
    if (steppedStale_) {
        steppedStale_ = false;
        // The flags are cleared before the rebuild, so an object that no longer holds an entry
        // point ends up both unlisted and unflagged, and noteStepped can take it again.
        for (SceneObject* o : stepped_) o->stepped_ = false;
        stepped_.clear();
        for (const auto& o : objects_)
            if (o->entryPointsHeld()) {
                stepped_.push_back(o.get());
                o->stepped_ = true;
            }
    }
    return stepped_;
}

// In a scene that is not live yet, the component is only indexed; goLive activates it later.
void Scene::componentAdded(Component& c) {
    noteStepped(c.object());
    if (c.marksTree()) treeShapeChanged();
    if (live_ && c.object().activeInHierarchy()) activateComponent(c);
}

// Each stage has its own flag, so repeated calls are harmless: awake runs once, onEnable once per
// enabled period, and start is queued after onEnable.
void Scene::activateComponent(Component& c) {
    if (batchDepth_ > 0) {
        pendingActivation_.emplace_back(&c);
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // awake may have disabled it or deactivated the object.
    if (c.destroyed_ || !c.enabled_ || !c.object().activeInHierarchy() || c.enableCalled_) return;
    // Set before onEnable, so a handler that disables its own component still gets the matching
    // onDisable from deactivateComponent.
    c.enableCalled_ = true;
    c.onEnable();
    queueStart(c);
}

void Scene::deactivateComponent(Component& c) {
    // Comes before the enableCalled_ test because a component can own routines without having been
    // enabled, for instance one started in awake.
    engine_.routines().stopOwnedBy(c);
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.onDisable();
}

// startQueued_ keeps a component that is disabled and enabled again before its start from being
// queued twice.
void Scene::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.emplace_back(&c);
}

void Scene::objectActivated(SceneObject& o) {
    // Copy: a handler may add components to the object.
    std::vector<Component*> list;
    for (auto& c : o.components_) list.push_back(c.get());
    for (Component* c : list)
        if (!c->destroyed_) activateComponent(*c);
}

// Works on a copy for the same reason as objectActivated. Components that never had onEnable only
// lose their routines.
void Scene::objectDeactivated(SceneObject& o) {
    std::vector<Component*> list;
    for (auto& c : o.components_) list.push_back(c.get());
    for (Component* c : list) deactivateComponent(*c);
}

void Scene::goLive() {
    if (live_) return;
    live_ = true;
    // With the batch open, the loop below only queues components and runs no handler. They wake
    // when the batch closes on return, or later if an outer batch is still open, so a failing
    // awake throws after live_ is already true.
    Batch batch(*this);
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject& o = *objects_[i];
        if (o.activeInHierarchy_ && !o.pendingDestroy_) objectActivated(o);
    }
}

// After 64 rounds the remaining starts stay queued for the next call, so components that keep
// creating each other cannot hang the frame.
void Scene::runPendingStarts() {
    // A start may create objects whose components queue further starts; those run in the same pass.
    for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
        std::vector<Ref<Component>> pending;
        pending.swap(pendingStart_);
        for (auto& ref : pending) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the component is skipped as inactive: it loses its place here, and
            // its next onEnable queues it again.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

namespace {

// Calls fn for each started, enabled component holding the `entry` bit, by object creation order
// and then component order. `objects` is the scene's own stepped_ list, which can grow and
// reallocate during a step, hence the index and the size taken up front.
template <class Fn>
void forEachRunning(const std::vector<SceneObject*>& objects, unsigned entry, Fn&& fn) {
    // Index loops: steps may create objects (appended, stepped from the next frame) but never erase them.
    const std::size_t n = objects.size();
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject* o = objects[i];
        if (!o->activeInHierarchy() || !(o->entryPointsHeld() & entry)) continue;
        const std::size_t m = o->components().size();
        // Components added during the step wait for the next one (j < m); the second test covers a
        // list that shrank.
        for (std::size_t j = 0; j < m && j < o->components().size(); ++j) {
            Component* c = o->components()[j].get();
            // Asked per component, since an earlier one may have disabled this one or deactivated
            // the whole object.
            if (c->hasEntryPoint(entry) && c->hasStarted() && c->enabled() && o->activeInHierarchy()) fn(*c);
        }
    }
}

} // namespace

void Scene::fixedUpdateAll() {
    forEachRunning(steppedObjects(), detail::FixedUpdateEntry, [](Component& c) { c.fixedUpdate(); });
}

void Scene::updateAll() {
    forEachRunning(steppedObjects(), detail::UpdateEntry, [](Component& c) { c.update(); });
}

void Scene::guiAll() {
    forEachRunning(steppedObjects(), detail::GuiEntry, [](Component& c) { c.onGui(); });
}

// Takes "/Root/Child", "Parent/Child" or a plain name and returns the first usable match in
// creation order. An inactive hit does not end the search unless includeInactive is set; the next
// candidate is tried.
SceneObject* Scene::findImpl(std::string_view pathOrName, bool includeInactive) const {
    if (pathOrName.empty()) return nullptr;
    auto usable = [&](const SceneObject& o) { return includeInactive || o.activeInHierarchy_; };
    if (pathOrName.front() == '/') {
        std::string_view rest = pathOrName.substr(1);
        const auto slash = rest.find('/');
        // For "/Stage/Lamp/Bulb", rest is "Stage/Lamp/Bulb" and slash is 5, so rootName is "Stage"
        // and findChild gets "Lamp/Bulb". Without a second slash, rootName is all of rest and the
        // root itself is the hit.
        const std::string_view rootName = rest.substr(0, slash);
        for (const auto& o : objects_) {
            if (o->parent() || o->name_ != rootName) continue;
            SceneObject* hit =
                slash == std::string_view::npos ? o.get() : o->findChild(rest.substr(slash + 1));
            if (hit && usable(*hit)) return hit;
        }
        return nullptr;
    }
    if (pathOrName.find('/') != std::string_view::npos) {
        // "Parent/Child": the first object named Parent that has that child.
        const auto slash = pathOrName.find('/');
        const std::string_view first = pathOrName.substr(0, slash);
        for (const auto& o : objects_) {
            if (o->name_ != first) continue;
            if (SceneObject* hit = o->findChild(pathOrName.substr(slash + 1)); hit && usable(*hit))
                return hit;
        }
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o->name_ == pathOrName && usable(*o)) return o.get();
    return nullptr;
}

SceneObject* Scene::find(std::string_view pathOrName) const { return findImpl(pathOrName, false); }

SceneObject* Scene::findIncludingInactive(std::string_view pathOrName) const {
    return findImpl(pathOrName, true);
}

namespace {
// Objects with this tag are kept out of tagged_, so the searches by tag scan objects_ for it
// instead.
constexpr std::string_view DefaultTag = "Untagged";
} // namespace

const std::vector<SceneObject*>* Scene::tagged(std::string_view tag) const {
    auto it = tagged_.find(tag);
    return it == tagged_.end() ? nullptr : &it->second;
}

// Keeps each tag's list in creation order, so findWithTag gives the earliest object. An old object
// with sequence 4 that joins a list of 2 and 9 goes between them.
void Scene::listTag(SceneObject& o) {
    if (o.tag_ == DefaultTag) return;
    std::vector<SceneObject*>& list = tagged_[o.tag_];
    // Nearly always the newest object, at the end.
    if (list.empty() || list.back()->sequence_ < o.sequence_)
        list.push_back(&o);
    else
        list.insert(std::lower_bound(list.begin(), list.end(), o.sequence_,
                                     [](const SceneObject* a, std::uint64_t s) { return a->sequence_ < s; }),
                    &o);
}

// Needs the tag_ and sequence_ the object was listed under: the first picks the list, the second
// steers the binary search. Call it before changing either.
void Scene::unlistTag(SceneObject& o) {
    if (o.tag_ == DefaultTag) return;
    auto it = tagged_.find(o.tag_);
    if (it == tagged_.end()) return;
    std::vector<SceneObject*>& list = it->second;
    auto at = std::lower_bound(list.begin(), list.end(), o.sequence_,
                               [](const SceneObject* a, std::uint64_t s) { return a->sequence_ < s; });
    if (at != list.end() && *at == &o) list.erase(at);
    if (list.empty()) tagged_.erase(it);
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    if (tag == DefaultTag) {
        for (const auto& o : objects_)
            if (o->tag_ == tag && o->activeInHierarchy_) return o.get();
        return nullptr;
    }
    if (const std::vector<SceneObject*>* list = tagged(tag))
        for (SceneObject* o : *list)
            if (o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    if (tag == DefaultTag) {
        for (const auto& o : objects_)
            if (o->tag_ == tag && o->activeInHierarchy_) out.push_back(o.get());
        return out;
    }
    if (const std::vector<SceneObject*>* list = tagged(tag))
        for (SceneObject* o : *list)
            if (o->activeInHierarchy_) out.push_back(o);
    return out;
}

// Unlike find, this also returns inactive roots.
SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->parent() && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->parent()) out.push_back(o.get());
    return out;
}

namespace {

// Visits a parent before its children. fn must not change the hierarchy under the loop, so callers
// that run handlers or move objects collect the subtree first.
void markSubtree(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    fn(o);
    for (Transform* child : o.transform().children()) markSubtree(child->object(), fn);
}

} // namespace

// Flags the whole subtree but queues only its top, because destroyNow walks down from there. The
// objects stay in place until flushDestroyed.
void Scene::markForDestroy(SceneObject& object) {
    if (object.pendingDestroy_) return;
    markSubtree(object, [](SceneObject& o) { o.pendingDestroy_ = true; });
    destroyObjects_.emplace_back(&object);
}

// Duplicates are allowed: flushDestroyed skips a reference that reads null or whose component is
// already destroyed.
void Scene::markForDestroy(Component& component) { destroyComponents_.emplace_back(&component); }

// Runs the handlers and marks the subtree dead but frees nothing; eraseObjects must follow.
// onDisable comes before onDestroy, and a component that never woke gets no onDestroy.
void Scene::destroyNow(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    markSubtree(root, [&](SceneObject& o) { subtree.push_back(&o); });
    for (SceneObject* o : subtree) {
        o->pendingDestroy_ = true;
        o->dead_ = true;
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (live_) deactivateComponent(*c);
            c->destroyed_ = true;
            if (c->awoken_) c->onDestroy();
        }
    }
    // A surviving parent must not keep a pointer to a transform that is about to be freed. Links
    // inside the subtree can stay, as both ends die together.
    if (root.transform().parent()) root.transform().parent()->detachChild(&root.transform());
    root.transform_.parent_ = nullptr;
}

void Scene::eraseObjects() {
    // Children's transforms point at each other; detach all first so destructors touch nothing.
    auto dead = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const std::unique_ptr<SceneObject>& o) { return !o->dead_; });
    // The dead objects are held here while the side lists are purged, because the purges read
    // dead_ through raw pointers. Freeing them earlier would leave those pointers dangling.
    std::vector<std::unique_ptr<SceneObject>> doomed(std::make_move_iterator(dead),
                                                     std::make_move_iterator(objects_.end()));
    bool anyTagged = false;
    for (const auto& o : doomed) anyTagged = anyTagged || o->tag_ != DefaultTag;
    objects_.erase(dead, objects_.end());
    std::erase_if(stepped_, [](const SceneObject* o) { return o->dead_; });
    if (anyTagged)
        for (auto it = tagged_.begin(); it != tagged_.end();) {
            std::erase_if(it->second, [](const SceneObject* o) { return o->dead_; });
            it = it->second.empty() ? tagged_.erase(it) : std::next(it);
        }
    doomed.clear();
}

// Components go before objects in each round. Requests left after 64 rounds stay queued for the
// next call.
void Scene::flushDestroyed() {
    // onDestroy handlers may ask for more destruction; keep going until nothing is left.
    for (int round = 0; round < 64; ++round) {
        if (destroyObjects_.empty() && destroyComponents_.empty()) break;
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c || c->destroyed_) continue;
            if (live_) deactivateComponent(*c);
            c->destroyed_ = true;
            if (c->awoken_) c->onDestroy();
            auto& list = c->object_->components_;
            // Drops the component from its object, so c must not be used after this line.
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<Ref<SceneObject>> objs;
        objs.swap(destroyObjects_);
        bool any = false;
        // Objects stay allocated until eraseObjects below, so a reference may still resolve to one
        // already destroyed in this round; destroyed_ keeps its handlers from running twice.
        for (auto& ref : objs) {
            if (SceneObject* o = ref.get()) {
                destroyNow(*o);
                any = true;
            }
        }
        if (any) eraseObjects();
    }
}

// Moves a root and everything below it; does nothing for a child object or for the same scene.
// Objects are renumbered parent first: if the target's next sequence is 10, a root with two
// children gets 10, 11 and 12.
void Scene::moveRootTo(SceneObject& root, Scene& target) {
    if (&target == this || root.parent()) return;
    std::vector<SceneObject*> subtree;
    markSubtree(root, [&](SceneObject& o) { subtree.push_back(&o); });
    for (SceneObject* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        if (o->stepped_) {
            std::erase(stepped_, o);
            // Without this reset, noteStepped on the target would take the object as already
            // listed and it would never be stepped there.
            o->stepped_ = false;
        }
        // Has to precede the new sequence_, which would send the binary search to the wrong place.
        unlistTag(*o);
        o->scene_ = &target;
        o->sequence_ = target.nextSequence_++;
        target.listTag(*o);
        target.treeShapeChanged();
        // Ownership moves before the erase, which then removes only an empty pointer; the object's
        // address does not change.
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        target.noteStepped(*o);
        for (auto& c : o->components_)
            if (c->startQueued_) {
                // queueStart ignores a component whose flag is still set. The old scene's queue
                // keeps its reference too, and started_ prevents a second start.
                c->startQueued_ = false;
                target.queueStart(*c);
            }
    }
}

void Scene::clear() {
    for (SceneObject* root : roots()) destroyNow(*root);
    // Catches objects that handlers created during the loop above.
    for (auto& o : objects_) o->dead_ = true;
    eraseObjects();
    // The queues are emptied last, because the onDisable and onDestroy handlers may have added to
    // them.
    destroyObjects_.clear();
    destroyComponents_.clear();
    pendingStart_.clear();
    pendingActivation_.clear();
}

} // namespace engine
