#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named assets of one kind (meshes, textures, clips). There are no art files: the content code registers a
// maker per name, and an asset is made the first time it is asked for, then kept.
template <class T>
class AssetLibrary {
public:
    using Maker = std::function<std::shared_ptr<const T>()>;

    void addMaker(std::string name, Maker maker) { makers_[std::move(name)] = std::move(maker); }
    void add(std::string name, std::shared_ptr<const T> asset) { made_[std::move(name)] = std::move(asset); }

    // The asset of that name, or null when nothing is registered under it.
    std::shared_ptr<const T> find(std::string_view name) {
        if (auto it = made_.find(name); it != made_.end()) return it->second;
        auto maker = makers_.find(name);
        if (maker == makers_.end()) return nullptr;
        auto asset = maker->second();
        made_.emplace(std::string(name), asset);
        return asset;
    }
    bool contains(std::string_view name) const { return made_.count(name) || makers_.count(name); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [n, m] : makers_) out.push_back(n);
        for (const auto& [n, a] : made_)
            if (!makers_.count(n)) out.push_back(n);
        return out;
    }

    static AssetLibrary& instance() {
        static AssetLibrary library;
        return library;
    }

private:
    std::map<std::string, Maker, std::less<>> makers_;
    std::map<std::string, std::shared_ptr<const T>, std::less<>> made_;
};

} // namespace engine
