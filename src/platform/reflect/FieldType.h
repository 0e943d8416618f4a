#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Reflector;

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

// How to read and write one kind of field without knowing its C++ type. Each supported type has one
// static description, made by fieldType<T>().
struct FieldType {
    FieldKind kind;
    std::string name; // "int", "Ref<WeaponController>", "list<Vector3>", ...

    // Enum: value names by index; get and set the value as an int.
    const char* const* enumNames = nullptr;
    int enumCount = 0;
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;

    // Ref: the data pointer is a RefBase*. pick() takes the target out of an object (the object itself, or
    // its first component of the referenced type); accepts() checks a target's type.
    bool refToComponent = false;
    Object* (*pick)(SceneObject&) = nullptr;
    bool (*accepts)(Object*) = nullptr;

    // List: element type and element access.
    const FieldType* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;

    // Record: a plain struct with its own reflect(Reflector&).
    void (*reflectRecord)(void*, Reflector&) = nullptr;
};

// clang-format off
template <class T>
concept ReflectedRecord = requires(T t, Reflector& r) { t.reflect(r); } && !std::is_base_of_v<Component, T>;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T t) { enumNames(t); };
// clang-format on

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class T>
const FieldType& fieldType();

// Pointer handed to field visitors for a value of type T (a Ref is passed as its RefBase).
template <class T>
void* fieldData(T& value) {
    if constexpr (IsRef<T>::value)
        return static_cast<RefBase*>(&value);
    else
        return &value;
}

namespace detail {

std::string refTypeName(const char* target);
Object* pickObject(SceneObject& o);

template <class T>
FieldType makeFieldType() {
    if constexpr (std::is_same_v<T, bool>) {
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
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if constexpr (std::is_same_v<Target, SceneObject>) {
            FieldType f{FieldKind::Ref, "Ref<SceneObject>"};
            f.pick = &pickObject;
            f.accepts = [](Object* o) { return dynamic_cast<SceneObject*>(o) != nullptr; };
            return f;
        } else {
            static_assert(std::is_base_of_v<Component, Target>, "Ref fields point at objects or components");
            FieldType f{FieldKind::Ref, refTypeName(Target::TypeName)};
            f.refToComponent = true;
            f.pick = [](SceneObject& o) -> Object* { return o.getComponent<Target>(); };
            f.accepts = [](Object* o) { return dynamic_cast<Target*>(o) != nullptr; };
            return f;
        }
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
        return f;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

} // namespace detail

template <class T>
const FieldType& fieldType() {
    static const FieldType type = detail::makeFieldType<T>();
    return type;
}

} // namespace engine
