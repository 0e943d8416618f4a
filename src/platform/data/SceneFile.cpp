#include "platform/data/SceneFile.h"

#include "platform/core/Clone.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Dump.h"
#include "platform/data/FieldValues.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
namespace fv = fieldvalues;
using nlohmann::json;

// Templates being built on this thread, outermost first: a template that reaches itself again (directly or
// through others) is reported as a cycle instead of as unknown.
thread_local std::vector<std::string> templatesLoading;

class LoadingGuard {
public:
    explicit LoadingGuard(const std::string& name) { templatesLoading.push_back(name); }
    ~LoadingGuard() { templatesLoading.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
};

// A name or key for a message: quoted, and cut short when long.
std::string quoted(const std::string& s) {
    constexpr std::size_t limit = 60;
    if (s.size() > limit)
        return json(s.substr(0, limit)).dump(-1, ' ', false, json::error_handler_t::replace) + "...";
    return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Line and column (from 1) of a byte offset.
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t end) {
    int line = 1, column = 1;
    end = std::min(end, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Arrays and objects nested deeper than the limit are refused before the JSON library (or anything that
// walks the values recursively) sees them.
void checkNesting(std::string_view text, const std::string& file) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits::MaxNesting) {
                const auto [line, column] = lineAndColumn(text, i);
                throw DataError(file, line, column,
                                "arrays and objects nested deeper than " +
                                    std::to_string(limits::MaxNesting) + " levels");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// A message from the JSON library, on one line and cut short: it may quote a whole token of the file.
std::string clipped(std::string message) {
    constexpr std::size_t limit = 120;
    for (char& c : message)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (message.size() > limit) message = message.substr(0, limit) + "...";
    return message;
}

const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

json parse(std::string_view text, const std::string& file) {
    if (text.size() > limits::MaxFileBytes)
        throw DataError(file, "", "",
                        "the file is larger than " + std::to_string(limits::MaxFileBytes) + " bytes");
    checkNesting(text, file);
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // e.byte is the 1-based offset of the last character read.
        const auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        // Drop nlohmann's "[json.exception...] parse error at line L, column C: " prefix; we say where.
        std::string message = e.what();
        if (const auto at = message.find("parse error"); at != std::string::npos)
            if (const auto colon = message.find(": ", at); colon != std::string::npos)
                message = message.substr(colon + 2);
        throw DataError(file, line, column, clipped(message));
    } catch (const json::exception& e) {
        // A number too large for a double ("1e999"): the library names the token but not where it is.
        std::string message = e.what();
        std::string token;
        if (const auto open = message.find('\''); open != std::string::npos)
            if (const auto close = message.rfind('\''); close > open)
                token = message.substr(open + 1, close - open - 1);
        const std::size_t at = token.empty() ? std::string_view::npos : text.find(token);
        if (at == std::string_view::npos) throw DataError(file, "", "", clipped(message));
        const auto [line, column] = lineAndColumn(text, at);
        throw DataError(file, line, column, clipped("number out of range: " + token));
    }
}

std::string readFile(const fs::path& file) {
    const std::string label = file.string();
    std::error_code ec;
    if (!fs::exists(file, ec)) throw DataError(label, "", "", "no such file");
    if (fs::is_directory(file, ec)) throw DataError(label, "", "", "is a directory, not a file");
    // Devices and pipes could be read without end.
    if (!fs::is_regular_file(file, ec)) throw DataError(label, "", "", "is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(label, "", "", "cannot open file");
    // Read in pieces up to one byte more than the limit, however large the file is or grows while read.
    std::string text;
    char piece[64 * 1024];
    while (text.size() <= limits::MaxFileBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw DataError(label, "", "", "cannot read file");
    if (text.size() > limits::MaxFileBytes)
        throw DataError(label, "", "",
                        "the file is larger than " + std::to_string(limits::MaxFileBytes) + " bytes");
    return text;
}

SceneObject* findTemplate(Engine& engine, const std::string& name, std::string& error) {
    const auto self = std::find(templatesLoading.begin(), templatesLoading.end(), name);
    if (self != templatesLoading.end()) {
        std::string chain;
        for (auto it = self; it != templatesLoading.end() && chain.size() < 200; ++it) chain += *it + " -> ";
        error = "template " + quoted(name) + " refers to itself (" + chain + name + ")";
        return nullptr;
    }
    // Each template that uses another not loaded yet loads it inside its own load.
    if (templatesLoading.size() >= limits::MaxTemplateChain && !engine.templates().findLoaded(name)) {
        error = "template " + quoted(name) + " is reached through more than " +
                std::to_string(limits::MaxTemplateChain) + " templates (from " +
                quoted(std::as_const(templatesLoading.front())) + ")";
        return nullptr;
    }
    SceneObject* t = engine.templates().find(name);
    if (!t) error = "unknown template " + quoted(name);
    return t;
}

// Builds the objects of one file into a scene: first every object and component (templates cloned), then
// every field, so that a reference may name an object that comes later in the file.
class Builder {
public:
    Builder(Engine& engine, Scene& scene, std::string file)
        : engine_(engine), scene_(scene), file_(std::move(file)) {}

    // `where` names the entry in messages until it has a name; `fixedName` is a template file's own name.
    SceneObject& buildObject(const json& entry, SceneObject* parent, const std::string& where,
                             const std::string* fixedName) {
        if (!entry.is_object()) fail(where, "", "expected an object, got " + fv::brief(entry));
        const json* name = member(entry, "name");
        const json* tmpl = member(entry, "template");
        if (name) checkName(*name, where, "name");
        if (tmpl) checkName(*tmpl, where, "template");
        std::string objectName = fixedName ? *fixedName
                                 : name    ? name->get<std::string>()
                                 : tmpl    ? tmpl->get<std::string>()
                                           : std::string();
        if (objectName.empty()) fail(where, "", "an object needs a \"name\" or a \"template\"");
        const std::string path = (parent ? parent->path() : std::string()) + "/" + objectName;
        if (fixedName && name && name->get<std::string>() != *fixedName)
            fail(path, "name",
                 "the template is " + quoted(*fixedName) + " but its object is named " +
                     quoted(name->get<std::string>()));
        checkKeys(entry, path);

        where_ = path;
        SceneObject* object = nullptr;
        if (tmpl) {
            std::string error;
            SceneObject* original = findTemplate(engine_, tmpl->get<std::string>(), error);
            if (!original) fail(path, "", error);
            try {
                object = &cloneTree(*original, scene_, parent);
            } catch (const std::logic_error& e) {
                fail(path, "", "cannot copy template " + quoted(tmpl->get<std::string>()) + ": " + e.what());
            }
            object->setName(objectName);
        } else {
            object = &scene_.createObject(objectName, parent);
        }
        if (scene_.objects().size() > limits::MaxObjects)
            fail(path, "", "the file makes more than " + std::to_string(limits::MaxObjects) + " objects");
        applyBody(*object, entry, path);
        return *object;
    }

    // The object being built or set, for messages about failures that carry no place of their own.
    const std::string& where() const { return where_; }

    void setAllFields() {
        const fv::RefLookup lookup = [this](const std::string& text, const FieldType& type,
                                            std::string& error) { return resolveRef(text, type, error); };
        for (const Pending& p : pending_) {
            where_ = p.path;
            Component& c = *p.component;
            const std::string type = c.typeName();
            const TypeInfo& info = c.type();
            for (const auto& [key, value] : p.entry->items()) {
                // "_state" names the runtime state fields in a dump; the values are set like the others.
                if (key == "type" || fv::isComment(key, value) || (key == StateKey && value.is_array()))
                    continue;
                const std::string label = type + "." + key;
                if (key == "enabled") {
                    if (!value.is_boolean())
                        fail(p.path, label, "expected true or false, got " + fv::brief(value));
                    c.setEnabled(value.get<bool>());
                    continue;
                }
                const FieldInfo* field = info.findField(key);
                if (!field) fail(p.path, label, "no such field");
                try {
                    if (field->range) fv::checkRange(value, *field->range, label);
                    editField(*field, &c, [&, &v = value](void* data) {
                        fv::read(v, data, *field->type, label, lookup);
                    });
                } catch (const fv::ValueError& e) {
                    fail(p.path, e.field, e.message);
                }
            }
        }
    }

private:
    struct Pending {
        Component* component;
        const json* entry;
        std::string path;
    };

    [[noreturn]] void fail(const std::string& path, const std::string& field,
                           const std::string& message) const {
        throw DataError(file_, path, field, message);
    }

    // Object and template names become path parts, so they cannot be empty or hold a "/".
    void checkName(const json& v, const std::string& where, const char* key) const {
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            fail(where, key, "expected a non-empty string, got " + fv::brief(v));
        if (v.get_ref<const std::string&>().find('/') != std::string::npos)
            fail(where, key, "a name cannot contain \"/\", got " + fv::brief(v));
    }

    void checkKeys(const json& entry, const std::string& path) const {
        static const char* const known[] = {"name",     "template", "tag",        "active",  "position",
                                            "rotation", "scale",    "components", "children"};
        for (const auto& [key, value] : entry.items()) {
            if (fv::isComment(key, value)) continue;
            if (std::none_of(std::begin(known), std::end(known),
                             [&name = key](const char* k) { return name == k; }))
                fail(path, "", "unknown key " + quoted(key));
        }
    }

    template <class T>
    T readPlain(const json& value, const std::string& path, const char* key) const {
        T out{};
        try {
            fv::read(value, &out, fieldType<T>(), key, {});
        } catch (const fv::ValueError& e) {
            fail(path, e.field, e.message);
        }
        return out;
    }

    // The keys of an object entry that apply to an existing object: on a new object, a template clone, or a
    // template child the entry merges into.
    void applyBody(SceneObject& object, const json& entry, const std::string& path) {
        if (const json* v = member(entry, "tag")) object.setTag(readPlain<std::string>(*v, path, "tag"));
        if (const json* v = member(entry, "active")) object.setActive(readPlain<bool>(*v, path, "active"));
        if (const json* v = member(entry, "position"))
            object.transform().setLocalPosition(readPlain<Vector3>(*v, path, "position"));
        if (const json* v = member(entry, "rotation"))
            object.transform().setLocalRotation(readPlain<Quaternion>(*v, path, "rotation"));
        if (const json* v = member(entry, "scale"))
            object.transform().setLocalScale(readPlain<Vector3>(*v, path, "scale"));

        if (const json* list = member(entry, "components")) {
            if (!list->is_array()) fail(path, "components", "expected an array, got " + fv::brief(*list));
            // Components the object already has (from its template), each matched by at most one entry.
            std::vector<Component*> existing;
            for (const auto& c : object.components()) existing.push_back(c.get());
            for (std::size_t i = 0; i < list->size(); ++i) {
                const json& c = (*list)[i];
                const std::string where = "components[" + std::to_string(i) + "]";
                if (!c.is_object()) fail(path, where, "expected an object, got " + fv::brief(c));
                const json* type = member(c, "type");
                if (!type || !type->is_string()) fail(path, where, "a component needs a \"type\" string");
                const std::string& typeName = type->get_ref<const std::string&>();
                Component* target = nullptr;
                for (Component*& e : existing)
                    if (e && typeName == e->typeName()) {
                        target = e;
                        e = nullptr;
                        break;
                    }
                if (!target) {
                    const TypeInfo* info = TypeRegistry::instance().find(typeName);
                    if (!info || !info->create) fail(path, "", "unknown component type " + quoted(typeName));
                    target = &object.addComponent(info->create());
                }
                pending_.push_back(Pending{target, &c, path});
            }
        }

        if (const json* list = member(entry, "children")) {
            if (!list->is_array()) fail(path, "children", "expected an array, got " + fv::brief(*list));
            std::vector<SceneObject*> existing;
            for (Transform* t : object.transform().children()) existing.push_back(&t->object());
            for (std::size_t i = 0; i < list->size(); ++i) {
                const json& c = (*list)[i];
                // A child entry without a template of its own merges into the template's child of that name.
                SceneObject* merge = nullptr;
                if (c.is_object() && !member(c, "template"))
                    if (const json* name = member(c, "name"); name && name->is_string())
                        for (SceneObject*& e : existing)
                            if (e && e->name() == name->get_ref<const std::string&>()) {
                                merge = e;
                                e = nullptr;
                                break;
                            }
                if (merge) {
                    const std::string childPath = path + "/" + merge->name();
                    checkKeys(c, childPath);
                    applyBody(*merge, c, childPath);
                } else {
                    buildObject(c, &object, path + " children[" + std::to_string(i) + "]", nullptr);
                }
            }
        }
    }

    Object* resolveRef(const std::string& text, const FieldType& type, std::string& error) {
        SceneObject* target = nullptr;
        std::string what;
        if (!text.empty() && text.front() == '/') {
            // Inside a template file the template's tree is the only one in the scene being built.
            target = scene_.findIncludingInactive(text);
            if (!target) {
                error = quoted(text) + " names no object";
                return nullptr;
            }
            what = quoted(text);
        } else if (text.empty() || text.find('/') != std::string::npos) {
            error = "expected a path starting with \"/\" or a template name, got " + quoted(text);
            return nullptr;
        } else {
            target = findTemplate(engine_, text, error);
            if (!target) return nullptr;
            what = "template " + quoted(text);
        }
        Object* picked =
            type.refToComponent ? static_cast<Object*>(target->findComponent(type.accepts)) : target;
        if (!picked) error = what + " has no " + fv::refTargetName(type) + " component";
        return picked;
    }

    Engine& engine_;
    Scene& scene_;
    std::string file_;
    std::vector<Pending> pending_;
    std::string where_;
};

// Anything else that goes wrong while a file's objects are built (out of memory, a component that throws)
// becomes the same one-line data error, at the object being built.
template <class Fn>
void guarded(const std::string& file, const Builder* builder, Fn&& fn) {
    try {
        fn();
    } catch (const DataError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw DataError(file, builder ? builder->where() : "", "", "not enough memory to load it");
    } catch (const std::exception& e) {
        throw DataError(file, builder ? builder->where() : "", "",
                        clipped(std::string("cannot load: ") + e.what()));
    }
}

} // namespace

namespace {

// Scene and template names are file names inside their folder.
bool isFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

void checkSceneKeys(const json& doc, const std::string& fileLabel) {
    if (!doc.is_object())
        throw DataError(fileLabel, "", "",
                        "expected an object with an \"objects\" array, got " + fv::brief(doc));
    for (const auto& [key, value] : doc.items())
        if (key != "objects" && key != "render" && key != "base" && !fv::isComment(key, value))
            throw DataError(fileLabel, "", "", "unknown top-level key " + quoted(key));
    if (const json* base = member(doc, "base"); base && !base->is_string())
        throw DataError(fileLabel, "", "base", "expected a scene name, got " + fv::brief(*base));
    if (const json* objects = member(doc, "objects"); objects && !objects->is_array())
        throw DataError(fileLabel, "", "objects", "expected an array, got " + fv::brief(*objects));
}

// The name an entry gives its object: its "name", else its template's.
std::string entryName(const json& entry) {
    if (!entry.is_object()) return {};
    if (const json* n = member(entry, "name"); n && n->is_string()) return n->get<std::string>();
    if (const json* t = member(entry, "template"); t && t->is_string()) return t->get<std::string>();
    return {};
}

void mergeEntry(json& base, const json& over);

// Whether the entry `item` of a list of components (`components`) or children sets the entry `b`: a component
// entry one of its type, a child entry without a template of its own one of its name.
bool sets(const json& item, const json& b, bool components) {
    if (!item.is_object()) return false;
    if (components)
        return b.is_object() && b.contains("type") && item.contains("type") && b["type"] == item["type"];
    return !item.contains("template") && !entryName(item).empty() && entryName(b) == entryName(item);
}

// Lays the entries of `over` onto the list `mine`: each merges into the first entry it sets not matched yet,
// or is added.
void mergeList(json& mine, const json& over, bool components) {
    std::vector<bool> matched(mine.size(), false);
    for (const json& item : over) {
        std::size_t at = 0;
        while (at < mine.size() && (matched[at] || !sets(item, mine[at], components))) ++at;
        if (at < mine.size()) {
            matched[at] = true;
            mergeEntry(mine[at], item);
        } else {
            mine.push_back(item);
            matched.push_back(true);
        }
    }
}

// Lays `over` onto `base` by the rules of a template instance: plain keys replace, a component entry sets the
// first component entry of its type not matched yet (or is added), a child entry without a template of its
// own merges into the first child of its name not matched yet (or is added).
void mergeEntry(json& base, const json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (const auto& [key, value] : over.items()) {
        json* mine = base.contains(key) ? &base[key] : nullptr;
        if ((key == "components" || key == "children") && mine && mine->is_array() && value.is_array())
            mergeList(*mine, value, key == "components");
        else
            base[key] = value;
    }
}

// A scene file naming a "base" starts from that scene (read from the same folder, itself perhaps on a base)
// and lays its own render settings and objects over it: a root entry without a template merges into the
// base's root of its name, as a child entry merges into a template's child; any other entry is added.
json withBase(json doc, const fs::path& folder, const std::string& fileLabel,
              std::vector<std::string>& chain) {
    const json* base = member(doc, "base");
    if (!base) return doc;
    const std::string name = base->get<std::string>();
    if (!isFileName(name)) throw DataError(fileLabel, "", "base", "bad scene name " + quoted(name));
    if (std::find(chain.begin(), chain.end(), name) != chain.end())
        throw DataError(fileLabel, "", "base", "scene " + quoted(name) + " is its own base");
    if (chain.size() >= limits::MaxBaseChain)
        throw DataError(fileLabel, "", "base",
                        "more than " + std::to_string(limits::MaxBaseChain) + " scenes stacked on bases");
    chain.push_back(name);
    const fs::path baseFile = folder / (name + ".json");
    json under = parse(readFile(baseFile), baseFile.string());
    checkSceneKeys(under, baseFile.string());
    under = withBase(std::move(under), folder, baseFile.string(), chain);

    if (const json* render = member(doc, "render")) {
        if (!under.contains("render")) under["render"] = json::object();
        mergeEntry(under["render"], *render);
    }
    if (const json* objects = member(doc, "objects")) {
        if (!under.contains("objects")) under["objects"] = json::array();
        mergeList(under["objects"], *objects, false);
    }
    under.erase("base");
    return under;
}

std::unique_ptr<Scene> buildScene(Engine& engine, const json& doc, const std::string& sceneName,
                                  const std::string& fileLabel) {
    checkSceneKeys(doc, fileLabel);
    if (member(doc, "base"))
        throw DataError(fileLabel, "", "base", "a scene on a base is read from its file");

    auto scene = std::make_unique<Scene>(engine, sceneName, false);
    if (const json* render = member(doc, "render")) {
        try {
            fv::read(*render, &scene->renderSettings(), fieldType<RenderSettings>(), "render", {});
        } catch (const fv::ValueError& e) {
            throw DataError(fileLabel, "", e.field, e.message);
        }
    }
    {
        Scene::Batch batch(*scene);
        Builder builder(engine, *scene, fileLabel);
        guarded(fileLabel, &builder, [&] {
            if (const json* objects = member(doc, "objects")) {
                for (std::size_t i = 0; i < objects->size(); ++i)
                    builder.buildObject((*objects)[i], nullptr, "objects[" + std::to_string(i) + "]",
                                        nullptr);
            }
            builder.setAllFields();
        });
    }
    return scene;
}

} // namespace

std::unique_ptr<Scene> loadSceneText(Engine& engine, std::string_view text, const std::string& sceneName,
                                     const std::string& fileLabel) {
    return buildScene(engine, parse(text, fileLabel), sceneName, fileLabel);
}

std::unique_ptr<Scene> loadSceneFile(Engine& engine, const fs::path& file, const std::string& sceneName) {
    const std::string label = file.string();
    json doc = parse(readFile(file), label);
    checkSceneKeys(doc, label);
    std::vector<std::string> chain{file.stem().string()};
    guarded(label, nullptr, [&] { doc = withBase(std::move(doc), file.parent_path(), label, chain); });
    return buildScene(engine, doc, sceneName, label);
}

SceneObject* loadTemplateText(Engine& engine, std::string_view text, const std::string& name,
                              const std::string& fileLabel) {
    if (name.empty() || name.find('/') != std::string::npos)
        throw DataError(fileLabel, "", "", "bad template name " + quoted(name));
    LoadingGuard guard(name);
    const json doc = parse(text, fileLabel);
    // Built in a scene of its own, so that "/" paths see only this template's tree and a failed load leaves
    // nothing behind in the library.
    Scene scratch(engine, "template " + name, false);
    SceneObject* root = nullptr;
    {
        Scene::Batch batch(scratch);
        Builder builder(engine, scratch, fileLabel);
        guarded(fileLabel, &builder, [&] {
            root = &builder.buildObject(doc, nullptr, "/" + name, &name);
            builder.setAllFields();
        });
    }
    scratch.moveRootTo(*root, engine.templates().scene());
    engine.templates().add(*root);
    return root;
}

SceneObject* loadTemplateFile(Engine& engine, const fs::path& file, const std::string& name) {
    return loadTemplateText(engine, readFile(file), name, file.string());
}

void installDataLoaders(Engine& engine, const fs::path& dataRoot) {
    engine.scenes().setLoader([dataRoot](Engine& e, const std::string& name) {
        // A scene is a file of the scenes folder: its name can lead nowhere else.
        if (!isFileName(name))
            throw DataError((dataRoot / "scenes").string(), "", "",
                            "bad scene name " + quoted(name) + ": a scene name has no \"/\" or \"\\\"");
        return loadSceneFile(e, dataRoot / "scenes" / (name + ".json"), name);
    });
    // The library lives inside the engine, so the loader cannot outlive the engine it refers to.
    engine.templates().setLoader(
        [&engine, dataRoot](TemplateLibrary&, std::string_view name) -> SceneObject* {
            if (!isFileName(name)) return nullptr;
            const fs::path file = dataRoot / "templates" / (std::string(name) + ".json");
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) return nullptr; // no file: an unknown template
            return loadTemplateFile(engine, file, std::string(name));
        });
}

} // namespace engine
