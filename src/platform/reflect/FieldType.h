#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Reflection describes C++ values: it knows the objects a reference can point at only by name. The object
// model (platform/core) sits on top and teaches it references (FieldTraits<Ref<T>> in core/Ref.h).
namespace engine {

class Component;
class Object;
class Reflector;
struct FieldInfo;
using FieldTable = std::vector<FieldInfo>;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Rect,
    Enum,
    Ref,
    List,
    Record
};

// What a field is for. A State field is runtime state (what the object is doing now), not a tunable that
// scene data sets; `--dump` lists such fields apart.
enum class FieldFlags : unsigned { None = 0, State = 1u << 0 };
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasFlag(FieldFlags set, FieldFlags flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// How to read and write one kind of field without knowing its C++ type. Each supported type has one
// static description, made by fieldType<T>().
struct FieldType {
    FieldKind kind;
    std::string name; // "int", "Ref<WeaponController>", "list<Vector3>", ...

    // Bytes of a plain value (bool, numbers, vectors, colours, enums) copied as they are; 0 for the rest.
    std::size_t plainSize = 0;

    // A fresh default value on the heap, and its disposal (temporaries for accessor fields).
    void* (*construct)() = nullptr;
    void (*destroy)(void*) = nullptr;

    // Enum: value names by index; get and set the value as an int.
    const char* const* enumNames = nullptr;
    int enumCount = 0;
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;

    // Ref: the referenced object or null, and assignment. A reference to a component type is set from an
    // object through its first component that accepts() takes.
    bool refToComponent = false;
    bool (*accepts)(Object*) = nullptr;
    Object* (*getRef)(const void*) = nullptr;
    void (*setRef)(void*, Object*) = nullptr;

    // List: element type and element access.
    const FieldType* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;

    // Record: a plain struct with its own reflect(Reflector&); its field table, offsets from the record.
    void (*reflectRecord)(void*, Reflector&) = nullptr;
    const FieldTable& (*recordFields)() = nullptr;
};

// One field of a type, recorded once: a member at an offset from the object's base (the Component for a
// component type, the record itself for a record), or an accessor pair for fields whose writes clamp or
// have effects. Accessors take the base and a value of the field's type.
// The values a numeric field accepts, both ends included; for vectors and lists of numbers, each number.
// Data outside it is refused when loaded, with a message naming file, object path and field.
struct FieldRange {
    double min;
    double max;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    FieldFlags flags = FieldFlags::None;
    std::ptrdiff_t offset = 0;
    std::function<void(const void* base, void* value)> get;
    std::function<void(void* base, const void* value)> set;
    std::optional<FieldRange> range;
    std::string help;                          // one line for people who write scene data
    std::shared_ptr<const void> defaultValue; // the value on the type's prototype (a value of `type`)

    bool isAccessor() const { return static_cast<bool>(get); }
    bool isState() const { return hasFlag(flags, FieldFlags::State); }
    void* in(void* base) const { return static_cast<char*>(base) + offset; }
    const void* in(const void* base) const { return static_cast<const char*>(base) + offset; }
};

// A field of one live object: its name, where its value lives (null for an accessor field), how to treat it.
struct FieldRef {
    const char* name;
    void* data;
    const FieldType* type;
    const FieldInfo* info;
};

// Copies one value of the given type; references are passed through `remap` (null: keep the target).
using RemapFn = std::function<Object*(Object*)>;
void copyField(void* destination, const void* source, const FieldType& type, const RemapFn& remap);
// Copies every field of a table from one object to another of the same type (bases as in FieldInfo).
void copyFields(const FieldTable& table, void* destinationBase, const void* sourceBase, const RemapFn& remap);
// Runs `edit` on a field's value: in place for a member; for an accessor on a temporary read through the
// getter and written back through the setter.
void editField(const FieldInfo& field, void* base, const std::function<void(void* value)>& edit);
// Runs `view` on a field's current value.
void viewField(const FieldInfo& field, const void* base, const std::function<void(const void* value)>& view);
// The field of that name in a table, or null.
const FieldInfo* findField(const FieldTable& table, std::string_view name);

// Extension point: a specialisation with `static constexpr bool custom = true` and `static FieldType
// make()` describes a type this header does not know (core/Ref.h does so for references).
template <class T>
struct FieldTraits {
    static constexpr bool custom = false;
};

// clang-format off
template <class T>
concept ReflectedRecord = requires(T t, Reflector& r) { t.reflect(r); } && !std::is_base_of_v<Component, T>;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T t) { enumNames(t); };
// clang-format on

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class T>
const FieldType& fieldType();

// Pointer handed to field visitors for a value of type T.
template <class T>
void* fieldData(T& value) {
    return &value;
}

namespace detail {

// The field table of a record type, from one default-made record.
FieldTable recordTable(const FieldType& record);
std::string refTypeName(const char* target);

template <class T>
FieldType describe() {
    if constexpr (FieldTraits<T>::custom) {
        return FieldTraits<T>::make();
    } else if constexpr (std::is_same_v<T, bool>) {
        return FieldType{FieldKind::Bool, "bool"};
    } else if constexpr (std::is_same_v<T, int>) {
        return FieldType{FieldKind::Int, "int"};
    } else if constexpr (std::is_same_v<T, float>) {
        return FieldType{FieldKind::Float, "float"};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return FieldType{FieldKind::String, "string"};
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return FieldType{FieldKind::Vector2, "Vector2"};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return FieldType{FieldKind::Vector3, "Vector3"};
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return FieldType{FieldKind::Quaternion, "Quaternion"};
    } else if constexpr (std::is_same_v<T, Color>) {
        return FieldType{FieldKind::Color, "Color"};
    } else if constexpr (std::is_same_v<T, Rect>) {
        return FieldType{FieldKind::Rect, "Rect"};
    } else if constexpr (NamedEnum<T>) {
        static constexpr auto names = enumNames(T{});
        FieldType f{FieldKind::Enum, "enum"};
        f.enumNames = names.data();
        f.enumCount = static_cast<int>(names.size());
        f.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
        f.setEnum = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
        return f;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        FieldType f{FieldKind::List, "list<" + fieldType<E>().name + ">"};
        f.element = &fieldType<E>();
        f.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        f.resize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
        f.at = [](void* p, std::size_t i) { return fieldData((*static_cast<T*>(p))[i]); };
        return f;
    } else if constexpr (ReflectedRecord<T>) {
        FieldType f{FieldKind::Record, T::RecordName};
        f.reflectRecord = [](void* p, Reflector& r) { static_cast<T*>(p)->reflect(r); };
        f.recordFields = []() -> const FieldTable& {
            static const FieldTable table = recordTable(fieldType<T>());
            return table;
        };
        return f;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

template <class T>
FieldType makeFieldType() {
    FieldType f = describe<T>();
    // References are remapped and records may hold them: only values without either are copied as bytes.
    if constexpr (std::is_trivially_copyable_v<T>)
        if (f.kind != FieldKind::Ref && f.kind != FieldKind::Record && f.kind != FieldKind::List)
            f.plainSize = sizeof(T);
    f.construct = []() -> void* { return new T(); };
    f.destroy = [](void* p) { delete static_cast<T*>(p); };
    return f;
}

} // namespace detail

template <class T>
const FieldType& fieldType() {
    static const FieldType type = detail::makeFieldType<T>();
    return type;
}

} // namespace engine
