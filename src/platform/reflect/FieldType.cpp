/*
 * Copies, edits and looks up reflected fields without knowing their C++ types. A field either lies
 * in memory at a place inside its owner or is an accessor reached through get and set, and
 * accessors are worked on through a temporary value. copyFields and copyField call each other, so
 * nested records and lists are followed to any depth.
 */
#include "platform/reflect/FieldType.h"

#include <cstring>

namespace engine {
namespace {

// A heap value of a field type, disposed of at scope exit.
class Temporary {
public:
    explicit Temporary(const FieldType& type) : type_(type), value_(type.construct()) {}
    // Runs on exceptions too, so a throwing get, set or callback does not leak the value.
    ~Temporary() { type_.destroy(value_); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    void* get() const { return value_; }

private:
    const FieldType& type_;
    void* value_;
};

} // namespace

void copyField(void* d, const void* s, const FieldType& type, const RemapFn& remap) {
    switch (type.kind) {
    case FieldKind::Bool: *static_cast<bool*>(d) = *static_cast<const bool*>(s); break;
    case FieldKind::Int: *static_cast<int*>(d) = *static_cast<const int*>(s); break;
    case FieldKind::Float: *static_cast<float*>(d) = *static_cast<const float*>(s); break;
    case FieldKind::String: *static_cast<std::string*>(d) = *static_cast<const std::string*>(s); break;
    case FieldKind::Vector2: *static_cast<Vector2*>(d) = *static_cast<const Vector2*>(s); break;
    case FieldKind::Vector3: *static_cast<Vector3*>(d) = *static_cast<const Vector3*>(s); break;
    case FieldKind::Quaternion: *static_cast<Quaternion*>(d) = *static_cast<const Quaternion*>(s); break;
    case FieldKind::Color: *static_cast<Color*>(d) = *static_cast<const Color*>(s); break;
    case FieldKind::Rect: *static_cast<Rect*>(d) = *static_cast<const Rect*>(s); break;
    case FieldKind::Enum: type.setEnum(d, type.getEnum(s)); break;
    // An empty remap is allowed and keeps references as they are, as does a remap that returns
    // null. A null source clears the destination.
    case FieldKind::Ref: {
        Object* target = type.getRef(s);
        Object* mapped = target && remap ? remap(target) : nullptr;
        type.setRef(d, mapped ? mapped : target);
        break;
    }
    case FieldKind::List: {
        const std::size_t n = type.size(s);
        type.resize(d, n);
        for (std::size_t i = 0; i < n; ++i)
            copyField(type.at(d, i), type.at(const_cast<void*>(s), i), *type.element, remap);
        break;
    }
    case FieldKind::Record: copyFields(type.recordFields(), d, s, remap); break;
    }
}

void copyFields(const FieldTable& table, void* d, const void* s, const RemapFn& remap) {
    for (const FieldInfo& f : table) {
        if (!f.isAccessor()) {
            // A non-zero plainSize means a raw byte copy that bypasses remap, so a type holding
            // references must leave it at zero to have them redirected.
            if (f.type->plainSize)
                std::memcpy(f.in(d), f.in(s), f.type->plainSize);
            else
                copyField(f.in(d), f.in(s), *f.type, remap);
            continue;
        }
        Temporary value(*f.type);
        f.get(s, value.get());
        copyField(value.get(), value.get(), *f.type, remap); // remaps references in place
        f.set(d, value.get());
    }
}

// For an accessor, set runs after edit even if nothing changed, and is skipped if edit throws.
void editField(const FieldInfo& f, void* base, const std::function<void(void*)>& edit) {
    if (!f.isAccessor()) {
        edit(f.in(base));
        return;
    }
    Temporary value(*f.type);
    f.get(base, value.get());
    edit(value.get());
    f.set(base, value.get());
}

// The pointer passed to view may belong to a temporary, so it must not be kept after the callback
// returns.
void viewField(const FieldInfo& f, const void* base, const std::function<void(const void*)>& view) {
    if (!f.isAccessor()) {
        view(f.in(base));
        return;
    }
    Temporary value(*f.type);
    f.get(base, value.get());
    view(value.get());
}

// Linear search; the first match wins, and the result points into the table.
const FieldInfo* findField(const FieldTable& table, std::string_view name) {
    for (const FieldInfo& f : table)
        if (f.name == name) return &f;
    return nullptr;
}

} // namespace engine
